#pragma once

#include <string>
#include <string_view>

#include "framework/base/singleton_mono.h"
#include "framework/services/remote_config/asset_files.h"
#include "framework/services/remote_config/rc_default_values.h"
#include "platform/services/remote_config_service.h"

namespace Ondel {

/// Registers the built-in defaults with the remote-configuration service once the cloud SDK is
/// available, fetches the remote values once per start and activates them without waiting.
/// Nothing waits for it: reads made before activation see the values activated earlier.
class RemoteConfigManager : public SingletonMono<RemoteConfigManager> {
public:
    AssetFiles assetFiles;
    /// Stays false, so every dependency success that reaches the manager registers again.
    bool hasInitialisd = false;
    RCDefaultValues::DefaultValues defaults;

    /// The built-in default of `key` as text; "" for an empty key or one without a default.
    std::string GetDefaultValue(std::string_view key);
    /// Overrides or adds one default, for debugging; it applies from the next registration.
    void AddOrReplaceRealValueWithDebugValue(const std::string& key, nlohmann::ordered_json value);
    /// Every key with its active value, one log line each.
    void LogAllValuesFromRemoteConfig() const;
    /// Registers the defaults and fetches again, while `hasInitialisd` is false.
    void Init();
    /// Registers the defaults and fetches again.
    void InitialsieRemoteConfig();

protected:
    void Awake() override;
    void Start() override;

private:
    void BuildDefaultsOnce();
    void OnFetchCompleted(const Platform::RemoteConfigFetchResult& result);
    void OnRemoteConfigResponse() const;
};

}  // namespace Ondel
