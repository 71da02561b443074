#include "framework/services/analytics/event_handler.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <exception>

#include "framework/services/cloud/cloud_service_interface.h"
#include "framework/services/profile/game_user_profile.h"
#include "platform/core/log.h"
#include "platform/services/analytics/analytics_queue.h"

namespace Ondel {
namespace {

// Not run state: the app installs it at boot and removes it at shutdown, as it does the store.
Platform::AnalyticsQueue* installedQueue = nullptr;

// The parameters as one JSON object in their order, for the log line.
std::string ParametersJson(const std::vector<EventParameter>& parameters) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [name, value] : parameters) {
        object[name] = value;
    }
    return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string DoubleText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

}  // namespace

// Not run state: only the SDK check sets it, and that only to true.
bool EventHandler::isInit = true;

void EventHandler::Install(Platform::AnalyticsQueue* queue) {
    installedQueue = queue;
}

Platform::AnalyticsQueue* EventHandler::InstalledQueue() {
    return installedQueue;
}

void EventHandler::Start() {
    CloudServiceInterface::CheckDependency([] {
        isInit = true;
        // Without the tag: lines that carry it are events.
        LOG_INFO("analytics", "the cloud SDK is ready for analytics");
    });
}

std::string EventHandler::SignInState() {
    return !GameUserProfile::isGuest && GameUserProfile::IsLoggedIn() ? "signed_in" : "guest";
}

std::string EventHandler::ToJson(const std::string& eventName,
                                 const std::vector<EventParameter>& parameters) {
    nlohmann::json params = nlohmann::json::array();
    for (const auto& [name, value] : parameters) {
        params.push_back({name, value});
    }
    return nlohmann::json{{"name", eventName}, {"params", std::move(params)}}.dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void EventHandler::LogEvent(const std::string& eventName) {
    LogEvent(eventName, std::vector<EventParameter>{});
}

void EventHandler::LogEvent(const std::string& eventName,
                            const std::vector<EventParameter>& parameters) {
    if (!isInit) {
        return;
    }
    // An event must never take the game down with it.
    try {
        // Stored before the line is written, so a line in the log is an event that survives a
        // kill.
        if (installedQueue) {
            installedQueue->Enqueue(ToJson(eventName, parameters));
        }
        LOG_INFO("analytics", std::string(TAG) + eventName + " " + ParametersJson(parameters));
    } catch (const std::exception& error) {
        LOG_WARNING("analytics", std::string("event ") + eventName + " not sent: " + error.what());
    }
}

void EventHandler::LogEvent(const std::string& eventName, const std::string& parameterName,
                            const EventValue& parameterValue) {
    if (parameterName.empty()) {
        return;
    }
    std::string text;
    if (const int* value = std::get_if<int>(&parameterValue)) {
        text = std::to_string(*value);
    } else if (const std::int64_t* wide = std::get_if<std::int64_t>(&parameterValue)) {
        text = std::to_string(*wide);
    } else if (const double* real = std::get_if<double>(&parameterValue)) {
        text = DoubleText(*real);
    } else if (const std::string* string = std::get_if<std::string>(&parameterValue)) {
        text = *string;
    } else if (const char* const* chars = std::get_if<const char*>(&parameterValue);
               chars && *chars) {
        text = *chars;
    } else {
        return;
    }
    LogEvent(eventName, {{parameterName, text}});
}

}  // namespace Ondel
