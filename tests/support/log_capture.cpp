#include "support/log_capture.h"

namespace Testing {

LogCapture::LogCapture(std::string onlyCategory) : category(std::move(onlyCategory)) {
    sinkId = Platform::Log::AddSink([this](const Platform::LogRecord& record) {
        if (category.empty() || record.category == category) records.push_back(record);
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

bool LogCapture::HasLineContaining(Platform::LogLevel level, const std::string& fragment) const {
    for (auto& record : records) {
        if (record.level == level && record.message.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

int LogCapture::CountAtLeast(Platform::LogLevel level) const {
    int count = 0;
    for (auto& record : records) count += record.level >= level ? 1 : 0;
    return count;
}

}  // namespace Testing
