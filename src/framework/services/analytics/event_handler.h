#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Platform {
class AnalyticsQueue;
}

namespace Ondel {

/// One event parameter; every value travels as text.
using EventParameter = std::pair<std::string, std::string>;

/// A value the single-parameter form accepts; anything else (a bool, nothing) sends nothing.
using EventValue =
    std::variant<std::monostate, int, std::int64_t, double, std::string, const char*, bool>;

/// Sends the game's analytics events: writes the "ondel_uEvent: " log line and hands the event,
/// as JSON, to the installed queue. Main thread only.
class EventHandler {
public:
    static constexpr const char* TAG = "ondel_uEvent: ";

    /// The queue events go into; null sends nothing but the log line.
    static void Install(Platform::AnalyticsQueue* queue);
    static Platform::AnalyticsQueue* InstalledQueue();
    /// Asks for the cloud SDK through the shared dependency check; events sent before it
    /// answers are queued all the same (isInit starts true), and a success sets isInit again.
    static void Start();

    /// "signed_in" while the profile has left the guest and the installed sign-in has a user,
    /// else "guest".
    static std::string SignInState();

    static void LogEvent(const std::string& eventName);
    /// One parameter per entry, in the given order.
    static void LogEvent(const std::string& eventName, const std::vector<EventParameter>& parameters);
    /// Nothing is sent for an empty name, a missing value or a value of another type.
    static void LogEvent(const std::string& eventName, const std::string& parameterName,
                         const EventValue& parameterValue);
    static void LogEventForAds() {}
    static void DebugEvent() {}

    /// The event as the queue stores it: `{"name":...,"params":[[name,value],...]}`, keeping
    /// the order and parameters whose name is empty.
    static std::string ToJson(const std::string& eventName,
                              const std::vector<EventParameter>& parameters);

    /// While false nothing is sent. True from the start, so events before the SDK check count.
    static bool isInit;
};

}  // namespace Ondel
