#include "framework/services/remote_config/rc_real_values.h"

#include <charconv>
#include <optional>

#include "framework/services/remote_config/iap_catalogue.h"
#include "framework/services/remote_config/rc_default_values.h"
#include "framework/services/remote_config/rc_keys.h"
#include "platform/services/remote_config_service.h"
#include "platform/store/player_prefs.h"

namespace Ondel {
namespace {

using Platform::PlayerPrefs;

// The cache keys are the stored format, odd ones included: the second underscore of
// RewardOnGameOver and the unprefixed interstitial interval.
constexpr std::string_view kLatestAppVersionStringKey = "rck_LatestAppVersionString";
constexpr std::string_view kWelcomeRewardsKey = "rck_WelcomeRewards";
constexpr std::string_view kShopRewardVideoCoinCountKey = "rck_ShopRewardVideoCoinCount";
constexpr std::string_view kRateUsSessionCountKey = "rck_RateUsSessionCount";
constexpr std::string_view kDailyRewardsKey = "rck_DailyRewards";
constexpr std::string_view kRewardOnGameOverKey = "rck__RewardOnGameOver";
constexpr std::string_view kDelayBetweenInterstitialAdKey = "ads_inter_interval";
constexpr std::string_view kRewardedVideoWaitingTimeKey = "rck_RewardedVideoWaitingTime";
constexpr std::string_view kIapProductsKey = "rck_IapProducts";

/// The default of an int key. The defaults are written by us, so they always read.
int IntDefault(std::string_view remoteKey) {
    const std::string text = RCDefaultValues::GetDefaultValue(remoteKey);
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

int CachedInt(std::string_view cacheKey, std::string_view remoteKey) {
    if (PlayerPrefs::HasKey(cacheKey)) return PlayerPrefs::GetInt(cacheKey, IntDefault(remoteKey));
    return IntDefault(remoteKey);
}

std::string CachedText(std::string_view cacheKey, std::string_view remoteKey) {
    if (PlayerPrefs::HasKey(cacheKey)) {
        return PlayerPrefs::GetString(cacheKey, RCDefaultValues::GetDefaultValue(remoteKey));
    }
    return RCDefaultValues::GetDefaultValue(remoteKey);
}

/// The default as JSON: text defaults are quoted, so a key without one gives "\"\"".
std::string CachedJson(std::string_view cacheKey, std::string_view remoteKey) {
    if (PlayerPrefs::HasKey(cacheKey)) return PlayerPrefs::GetString(cacheKey);
    const RCDefaultValues::DefaultValues defaults = RCDefaultValues::GetDefaultValuesInDictionary();
    auto found = defaults.find(remoteKey);
    return found != defaults.end() ? found->second.dump() : nlohmann::ordered_json("").dump();
}

}  // namespace

std::string RCRealValues::LatestAppVersionString() {
    return CachedText(kLatestAppVersionStringKey, RCKeys::AppLatestVersion);
}
void RCRealValues::SetLatestAppVersionString(std::string_view version) {
    PlayerPrefs::SetString(kLatestAppVersionStringKey, version);
}

int RCRealValues::WelcomeRewards() {
    return CachedInt(kWelcomeRewardsKey, RCKeys::WelcomeRewards);
}
void RCRealValues::SetWelcomeRewards(int coins) {
    PlayerPrefs::SetInt(kWelcomeRewardsKey, coins);
}

int RCRealValues::ShopRewardVideoCoinCount() {
    return CachedInt(kShopRewardVideoCoinCountKey, RCKeys::ShopRewardedVideoCount);
}
void RCRealValues::SetShopRewardVideoCoinCount(int coins) {
    PlayerPrefs::SetInt(kShopRewardVideoCoinCountKey, coins);
}

std::string RCRealValues::RateUsSessionCount() {
    return CachedText(kRateUsSessionCountKey, RCKeys::RateUsSessionCount);
}
void RCRealValues::SetRateUsSessionCount(std::string_view condition) {
    PlayerPrefs::SetString(kRateUsSessionCountKey, condition);
}

std::string RCRealValues::DailyRewards() {
    return CachedJson(kDailyRewardsKey, RCKeys::DailyRewards);
}
void RCRealValues::SetDailyRewards(std::string_view json) {
    PlayerPrefs::SetString(kDailyRewardsKey, json);
}

std::string RCRealValues::RewardOnGameOver() {
    return CachedJson(kRewardOnGameOverKey, RCKeys::RewardOnGameOver);
}
void RCRealValues::SetRewardOnGameOver(std::string_view json) {
    PlayerPrefs::SetString(kRewardOnGameOverKey, json);
}

int RCRealValues::DelayBetweenInterstitialAd() {
    return CachedInt(kDelayBetweenInterstitialAdKey, RCKeys::DelayBetweenInterstitialAd);
}
void RCRealValues::SetDelayBetweenInterstitialAd(int seconds) {
    PlayerPrefs::SetInt(kDelayBetweenInterstitialAdKey, seconds);
}

int RCRealValues::RewardedVideoWaitingTime() {
    return CachedInt(kRewardedVideoWaitingTimeKey, RCKeys::RewardedVideoWaitingTime);
}
void RCRealValues::SetRewardedVideoWaitingTime(int seconds) {
    PlayerPrefs::SetInt(kRewardedVideoWaitingTimeKey, seconds);
}

std::string RCRealValues::IapProducts() {
    if (PlayerPrefs::HasKey(kIapProductsKey)) return PlayerPrefs::GetString(kIapProductsKey);
    std::string remote = Platform::RemoteConfigService::Current().GetValue(RCKeys::IapProducts);
    std::optional<std::vector<ProductInfo>> products = IapCatalogue::ParseProducts(remote);
    if (products.has_value() && !products->empty()) return remote;
    return CachedJson(kIapProductsKey, RCKeys::IapProducts);
}
void RCRealValues::SetIapProducts(std::string_view json) {
    PlayerPrefs::SetString(kIapProductsKey, json);
}

}  // namespace Ondel
