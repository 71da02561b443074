#include "support/log_capture.h"

namespace Testing {

LogCapture::LogCapture() {
    sinkId = Platform::Log::AddSink([this](const Platform::LogRecord& record) {
        records.push_back(record);
    });
}

LogCapture::~LogCapture() { Platform::Log::RemoveSink(sinkId); }

std::vector<std::string> LogCapture::Messages() const {
    std::vector<std::string> messages;
    for (auto& record : records) messages.push_back(record.message);
    return messages;
}

std::vector<std::string> LogCapture::MessagesStartingWith(const std::string& prefix) const {
    std::vector<std::string> messages;
    for (auto& record : records) {
        if (record.message.starts_with(prefix)) messages.push_back(record.message);
    }
    return messages;
}

bool LogCapture::Contains(const std::string& fragment) const {
    for (auto& record : records) {
        if (record.message.find(fragment) != std::string::npos) return true;
    }
    return false;
}

}  // namespace Testing
