#include "framework/services/remote_config/remote_config_manager.h"

#include <chrono>

#include "framework/services/cloud/cloud_service_interface.h"
#include "framework/services/remote_config/rc_keys.h"
#include "platform/core/log.h"

namespace Ondel {
namespace {

constexpr std::string_view kTag = "[RemoteConfigManager] ";

std::string AsText(const nlohmann::ordered_json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

const char* ReasonName(Platform::RemoteConfigFetchResult::Reason reason) {
    using Reason = Platform::RemoteConfigFetchResult::Reason;
    switch (reason) {
        case Reason::Invalid:
            return "invalid";
        case Reason::Throttled:
            return "throttled";
        case Reason::Error:
        case Reason::None:
            break;
    }
    return "error";
}

}  // namespace

void RemoteConfigManager::Awake() {
    SingletonMono::Awake();
    if (Instance() != this) return;
    BuildDefaultsOnce();
}

void RemoteConfigManager::Start() {
    if (Instance() != this) return;
    Platform::ObjectId self = Id();
    CloudServiceInterface::CheckDependency([this, self] {
        if (Platform::TrackedObject::IsAlive(self)) InitialsieRemoteConfig();
    });
}

void RemoteConfigManager::BuildDefaultsOnce() {
    if (defaults.empty()) defaults = RCDefaultValues::GetDefaultValuesInDictionary();
}

std::string RemoteConfigManager::GetDefaultValue(std::string_view key) {
    if (key.empty()) return "";
    BuildDefaultsOnce();
    auto found = defaults.find(key);
    return found != defaults.end() ? AsText(found->second) : "";
}

void RemoteConfigManager::AddOrReplaceRealValueWithDebugValue(const std::string& key,
                                                              nlohmann::ordered_json value) {
    BuildDefaultsOnce();
    defaults.insert_or_assign(key, std::move(value));
}

void RemoteConfigManager::LogAllValuesFromRemoteConfig() const {
    for (const auto& [key, value] : Platform::RemoteConfigService::Current().All()) {
        LOG_INFO("config", std::string(kTag) + key + " : " + value);
    }
}

void RemoteConfigManager::Init() {
    if (!hasInitialisd) InitialsieRemoteConfig();
}

void RemoteConfigManager::InitialsieRemoteConfig() {
    BuildDefaultsOnce();
    Platform::RemoteConfigService::Values texts;
    for (const auto& [key, value] : defaults) texts.emplace(key, AsText(value));
    Platform::RemoteConfigService& service = Platform::RemoteConfigService::Current();
    service.RegisterDefaults(std::move(texts));
    Platform::ObjectId self = Id();
    // Zero: the service is asked at every start, never served from its cache.
    service.Fetch(std::chrono::seconds(0),
                  [this, self](const Platform::RemoteConfigFetchResult& result) {
                      if (Platform::TrackedObject::IsAlive(self)) OnFetchCompleted(result);
                  });
}

void RemoteConfigManager::OnFetchCompleted(const Platform::RemoteConfigFetchResult& result) {
    using Status = Platform::RemoteConfigFetchResult::Status;
    switch (result.status) {
        case Status::Success:
            // Not awaited: what is read before it applies sees the earlier values.
            Platform::RemoteConfigService::Current().Activate();
            OnRemoteConfigResponse();
            break;
        case Status::Failure:
            // The provider has said what failed; this names the kind.
            LOG_INFO("config", std::string(kTag) + "fetch failed (" + ReasonName(result.reason) +
                                   "): " + result.message);
            break;
        case Status::Pending:
            break;
    }
}

void RemoteConfigManager::OnRemoteConfigResponse() const {
    LOG_INFO("config",
             std::string(kTag) + std::string(RCKeys::WelcomeRewards) + " = " +
                 Platform::RemoteConfigService::Current().GetValue(RCKeys::WelcomeRewards));
}

}  // namespace Ondel
