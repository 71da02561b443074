#pragma once

#include <string_view>

namespace Ondel {

/// Every remote-configuration key name. They are the remote document's format.
struct RCKeys {
    static constexpr std::string_view WelcomeRewards = "welcome_reward";
    static constexpr std::string_view DelayBetweenInterstitialAd = "ads_inter_interval";
    static constexpr std::string_view ShopRewardedVideoCount = "shop_rv_coin";
    static constexpr std::string_view RewardedVideoWaitingTime = "rv_waiting_time";
    static constexpr std::string_view RateUsSessionCount = "rate_us_cndn";
    static constexpr std::string_view DailyRewards = "daily_rewards";
    static constexpr std::string_view RewardOnGameOver = "over_reward";
    static constexpr std::string_view IapProducts = "iap_products";
    static constexpr std::string_view AppLatestVersion = "app_latest_version";
    static constexpr std::string_view AllowedShapeType = "allowed_shape_type";

    // The game's configuration records.
    static constexpr std::string_view LevelDesign = "level_design";
    static constexpr std::string_view CoinDrop = "coin_drop";
    static constexpr std::string_view GemDrop = "gem_drop";
    static constexpr std::string_view StarDrop = "star_drop";
    static constexpr std::string_view PowerupDrop = "powerup_drop";
    static constexpr std::string_view CoinBlastPowerUp = "coin_blast_powerup";
    static constexpr std::string_view DangerLevel = "danger_level";
    static constexpr std::string_view DangerLevelRewards = "danger_level_rewards";
    static constexpr std::string_view Revive = "revive";
    static constexpr std::string_view BonusClaimCoins = "bonus_claim_coins";
    static constexpr std::string_view EmojiShop = "emoji_shop";
    static constexpr std::string_view GameShop = "game_shop";
    static constexpr std::string_view BannerAds = "banner_ads";
    static constexpr std::string_view InterstitialAds = "interstitial_ads";
    static constexpr std::string_view RateUs = "rate_us";
    static constexpr std::string_view SocialPromo = "social_promo";
    static constexpr std::string_view UpdatePopup = "update_popup";
    static constexpr std::string_view NoInternetData = "no_internet_data";
    static constexpr std::string_view LoadingVideoData = "loading_video_data";

    // Declared by the framework; nothing in this game reads them.
    static constexpr std::string_view AllModesUnlockCost = "all_mode_unlock_cost";
    static constexpr std::string_view AllModesUnlockScore = "all_mode_unlock_score";
    static constexpr std::string_view AllModesReviveCoinCountNew = "revive_coin_count";
    static constexpr std::string_view AllModesReviveBenefits = "all_modes_revive_benefits";
    static constexpr std::string_view AllThemesUnlockCost = "theme_unlock_cost";
    static constexpr std::string_view SurvivalGamePlayCondition = "survival_cndn";
    static constexpr std::string_view TimerGamePlayCondition = "all_timer_mode_cndn";
    static constexpr std::string_view ScoreSystem = "scor_sys";
    static constexpr std::string_view XpValueForLevels = "XpValueForLevels";
    static constexpr std::string_view XPMultipliar = "xp_multipliar";
    static constexpr std::string_view XPPointsForLevelType = "xp_for_level_type";
    static constexpr std::string_view ItemRentDuration = "item_rent_duration";
    static constexpr std::string_view CategoryUnlockStatsAndRVOption =
        "cat_unlock_stats_and_rv_ption";
};

}  // namespace Ondel
