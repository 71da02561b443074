#include "support/analytics_events.h"

#include <nlohmann/json.hpp>

#include <limits>

#include "framework/services/analytics/event_handler.h"
#include "platform/services/analytics/analytics_queue.h"

namespace Testing {
namespace {

constexpr std::size_t kTestQueueCapacity = 100000;

Platform::AnalyticsQueue* Queue() {
    return Ondel::EventHandler::InstalledQueue();
}

int64_t NewestId() {
    Platform::AnalyticsQueue* queue = Queue();
    if (queue == nullptr || queue->Size() == 0) return 0;
    return queue->Oldest(queue->Size()).back().id;
}

}  // namespace

std::string AnalyticsEvent::Line() const {
    std::string line = name;
    for (const auto& [key, value] : params) line += " " + key + "=" + value;
    return line;
}

AnalyticsEvent ParseAnalyticsEvent(const std::string& json) {
    const nlohmann::json event = nlohmann::json::parse(json);
    AnalyticsEvent parsed{event.at("name").get<std::string>(), {}};
    for (const auto& pair : event.at("params")) {
        parsed.params.emplace_back(pair.at(0).get<std::string>(), pair.at(1).get<std::string>());
    }
    return parsed;
}

AnalyticsEventLog::AnalyticsEventLog() {
    if (Queue() == nullptr) {
        ownQueue = Platform::AnalyticsQueue::OpenInMemory(kTestQueueCapacity);
        Ondel::EventHandler::Install(ownQueue.get());
    }
    afterId = NewestId();
}

AnalyticsEventLog::~AnalyticsEventLog() {
    if (ownQueue && Queue() == ownQueue.get()) Ondel::EventHandler::Install(nullptr);
}

std::vector<AnalyticsEvent> AnalyticsEventLog::Events() const {
    std::vector<AnalyticsEvent> events;
    Platform::AnalyticsQueue* queue = Queue();
    if (queue == nullptr) return events;
    for (const Platform::QueuedAnalyticsEvent& queued : queue->Oldest(queue->Size())) {
        if (queued.id > afterId) events.push_back(ParseAnalyticsEvent(queued.json));
    }
    return events;
}

std::vector<AnalyticsEvent> AnalyticsEventLog::Named(const std::string& name) const {
    std::vector<AnalyticsEvent> named;
    for (AnalyticsEvent& event : Events()) {
        if (event.name == name) named.push_back(std::move(event));
    }
    return named;
}

std::vector<std::string> AnalyticsEventLog::Lines(const std::string& namePrefix) const {
    std::vector<std::string> lines;
    for (const AnalyticsEvent& event : Events()) {
        if (event.name.rfind(namePrefix, 0) == 0) lines.push_back(event.Line());
    }
    return lines;
}

void AnalyticsEventLog::Clear() {
    afterId = NewestId();
}

}  // namespace Testing
