#pragma once

#include <string>
#include <string_view>

namespace Ondel {

/// The framework's remote values. Each reads its preference cache first (the key beside it;
/// a stored value wins) and falls back to the built-in default. Nothing fills the caches: the
/// values are the defaults, apart from IapProducts, which follows the activated remote value.
/// Main thread only.
class RCRealValues {
public:
    RCRealValues() = delete;

    /// "rck_LatestAppVersionString"; "" (the key has no default).
    static std::string LatestAppVersionString();
    static void SetLatestAppVersionString(std::string_view version);
    /// "rck_WelcomeRewards"; 300.
    static int WelcomeRewards();
    static void SetWelcomeRewards(int coins);
    /// "rck_ShopRewardVideoCoinCount"; 25.
    static int ShopRewardVideoCoinCount();
    static void SetShopRewardVideoCoinCount(int coins);
    /// "rck_RateUsSessionCount"; "3,3".
    static std::string RateUsSessionCount();
    static void SetRateUsSessionCount(std::string_view condition);
    /// "rck_DailyRewards"; the JSON array of the coins of days 1 to 7.
    static std::string DailyRewards();
    static void SetDailyRewards(std::string_view json);
    /// "rck__RewardOnGameOver" (two underscores); the JSON of an empty text, as the key has no
    /// default.
    static std::string RewardOnGameOver();
    static void SetRewardOnGameOver(std::string_view json);
    /// "ads_inter_interval", the remote key itself; 120 seconds.
    static int DelayBetweenInterstitialAd();
    static void SetDelayBetweenInterstitialAd(int seconds);
    /// "rck_RewardedVideoWaitingTime"; 30 seconds.
    static int RewardedVideoWaitingTime();
    static void SetRewardedVideoWaitingTime(int seconds);
    /// "rck_IapProducts"; else the activated "iap_products" text when it reads as a non-empty
    /// product list; else the built-in catalogue as JSON.
    static std::string IapProducts();
    static void SetIapProducts(std::string_view json);
};

}  // namespace Ondel
