#include "app/app_config.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "framework/base/common_utils.h"
#include "framework/base/constants.h"
#include "framework/monetization/iap_manager.h"
#include "framework/services/prefs.h"
#include "framework/services/social/game_service_ids.h"
#include "game/monetization/ad_network_manager.h"
#include "platform/core/file_text.h"
#include "platform/core/log.h"

namespace App {
namespace {

// Leaves `flag` as it is when the key is absent or not true or false.
void ReadFlag(const nlohmann::json& config, const char* key, const std::string& path, bool& flag) {
    auto member = config.find(key);
    if (member == config.end()) return;
    if (member->is_boolean()) {
        flag = member->get<bool>();
    } else {
        LOG_WARNING("app",
                    std::string("\"") + key + "\" in " + path + " is not true or false; ignored");
    }
}

void ReadText(const nlohmann::json& config, const char* key, const std::string& path,
              std::string& text) {
    auto member = config.find(key);
    if (member == config.end()) return;
    if (member->is_string()) {
        text = member->get<std::string>();
    } else {
        LOG_WARNING("app", std::string("\"") + key + "\" in " + path + " is not a string; ignored");
    }
}

// Leaves `value` as it is when the key is absent or not a number in [low, high].
void ReadNumber(const nlohmann::json& config, const char* key, const std::string& path, float low,
                float high, float& value) {
    auto member = config.find(key);
    if (member == config.end()) return;
    if (member->is_number() && member->get<double>() >= low && member->get<double>() <= high) {
        value = member->get<float>();
    } else {
        LOG_WARNING("app", std::string("\"") + key + "\" in " + path + " is not a number from " +
                               std::to_string(low) + " to " + std::to_string(high) + "; ignored");
    }
}

void ReadText(const nlohmann::json& config, const char* key, std::string& text) {
    auto member = config.find(key);
    if (member != config.end() && member->is_string()) text = member->get<std::string>();
}

void ReadAdvertSettings(const nlohmann::json& config, const std::string& path,
                        ServiceConfiguration& result) {
    constexpr float kLongestWaitSeconds = 3600.0f;
    Platform::SandboxAdSettings& ads = result.adSettings;
    ReadNumber(config, "AdFill", path, 0.0f, 1.0f, ads.fill);
    ReadNumber(config, "AdLoadSeconds", path, 0.0f, kLongestWaitSeconds, ads.loadSeconds);
    ReadFlag(config, "AdOpenFails", path, ads.isOpenFailing);
    ReadNumber(config, "AdInterstitialSeconds", path, 0.0f, kLongestWaitSeconds,
               ads.interstitialSeconds);
    ReadNumber(config, "AdRewardedSeconds", path, 0.0f, kLongestWaitSeconds, ads.rewardedSeconds);

    Brolt::AdNetworkDefaults units = Brolt::AdNetworkManager::Defaults();
    ReadFlag(config, "EnableTestAds", path, units.enableTestAds);
    auto ids = config.find("AdUnitIds");
    if (ids != config.end() && ids->is_object()) {
        ReadText(*ids, "Banner", units.bannerId);
        ReadText(*ids, "Interstitial", units.interstitialId);
        ReadText(*ids, "Rewarded", units.rewardedId);
    } else if (ids != config.end()) {
        LOG_WARNING("app", "\"AdUnitIds\" in " + path + " is not an object; ignored");
    }
    Brolt::AdNetworkManager::SetDefaults(std::move(units));
}

// The licence key is a base64 RSA public key of this length; the value itself is never logged.
constexpr std::size_t kLicenceKeyLength = 392;

void ReadStoreSettings(const nlohmann::json& config, const std::string& path,
                       ServiceConfiguration& result) {
    if (auto outcome = config.find("StoreOutcome"); outcome != config.end()) {
        std::optional<Platform::SandboxStoreOutcome> parsed;
        if (outcome->is_string())
            parsed = Platform::ParseSandboxStoreOutcome(outcome->get<std::string>());
        if (parsed.has_value()) {
            result.storeOutcome = *parsed;
        } else {
            LOG_WARNING("app",
                        "\"StoreOutcome\" in " + path +
                            " is not \"ask\", \"success\", \"failure\" or \"cancel\"; ignored");
        }
    }
    if (auto currency = config.find("StoreCurrency"); currency != config.end()) {
        const bool isCode = currency->is_string() && currency->get<std::string>().size() == 3;
        if (isCode) {
            result.storeCurrency = currency->get<std::string>();
        } else {
            LOG_WARNING("app",
                        "\"StoreCurrency\" in " + path + " is not a three-letter code; ignored");
        }
    }
    if (auto key = config.find("GoogleAPIKey"); key != config.end()) {
        if (!key->is_string()) {
            LOG_WARNING("app", "\"GoogleAPIKey\" in " + path + " is not a string; ignored");
            return;
        }
        Ondel::IAPManager::googleAPIKey = key->get<std::string>();
        if (Ondel::IAPManager::googleAPIKey.size() != kLicenceKeyLength) {
            LOG_WARNING("app", "\"GoogleAPIKey\" in " + path + " has " +
                                   std::to_string(Ondel::IAPManager::googleAPIKey.size()) +
                                   " characters, not " + std::to_string(kLicenceKeyLength) +
                                   "; purchases will not validate");
        }
    }
}

}  // namespace

ServiceConfiguration LoadServiceConfiguration(const std::string& path) {
    ServiceConfiguration result;
    if (path.empty()) return result;
    Platform::FileText file = Platform::ReadFileText(path);
    if (!file.IsRead()) {
        LOG_WARNING("app", "cannot read the configuration file " + path + " (" + file.error +
                               "); using defaults");
        return result;
    }
    nlohmann::json config = nlohmann::json::parse(file.text, nullptr, false);
    if (config.is_discarded() || !config.is_object()) {
        LOG_WARNING("app",
                    "the configuration file " + path + " is not a JSON object; using defaults");
        return result;
    }
    Ondel::Constants::LoadConfiguration(config);
    Ondel::CommonUtils::LoadConfiguration(config);
    Ondel::GameServiceIds::LoadConfiguration(config);
    auto appKey = config.find("MediationAppKey");
    if (appKey != config.end() && appKey->is_string()) {
        Ondel::Prefs::SetMediationAppKey(appKey->get<std::string>());
    }
    ReadFlag(config, "Offline", path, result.isOffline);
    ReadFlag(config, "AdConsentRequired", path, result.isAdConsentRequired);
    ReadText(config, "RemoteConfigUrl", path, result.remoteConfigUrl);
    ReadText(config, "AnalyticsUrl", path, result.analyticsUrl);
    ReadText(config, "AuthUrl", path, result.authUrl);
    ReadText(config, "PlayerId", path, result.playerId);
    ReadText(config, "PlayerSecret", path, result.playerSecret);
    ReadText(config, "DatabaseUrl", path, result.databaseUrl);
    ReadAdvertSettings(config, path, result);
    ReadStoreSettings(config, path, result);
    return result;
}

}  // namespace App
