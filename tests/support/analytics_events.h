#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Platform {
class AnalyticsQueue;
}

namespace Testing {

/// One event as EventHandler queued it.
struct AnalyticsEvent {
    std::string name;
    std::vector<std::pair<std::string, std::string>> params;

    /// "name key=value key=value", parameters in their order.
    std::string Line() const;
};

/// Parses a queued event's JSON (`{"name":...,"params":[[name,value],...]}`).
AnalyticsEvent ParseAnalyticsEvent(const std::string& json);

/// The events queued through Ondel::EventHandler after this object was made, oldest first.
/// With no queue installed (a test without the app) it installs one in memory for its lifetime.
class AnalyticsEventLog {
public:
    AnalyticsEventLog();
    ~AnalyticsEventLog();
    AnalyticsEventLog(const AnalyticsEventLog&) = delete;
    AnalyticsEventLog& operator=(const AnalyticsEventLog&) = delete;

    std::vector<AnalyticsEvent> Events() const;
    std::vector<AnalyticsEvent> Named(const std::string& name) const;
    /// Line() of each event whose name starts with `namePrefix`.
    std::vector<std::string> Lines(const std::string& namePrefix = "") const;
    void Clear();

private:
    std::unique_ptr<Platform::AnalyticsQueue> ownQueue;
    int64_t afterId = 0;
};

}  // namespace Testing
