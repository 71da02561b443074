#include "game/config/remote_config_manager.h"

#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "framework/base/game_extension.h"
#include "platform/core/log.h"
#include "platform/services/remote_config_service.h"

namespace Brolt {
namespace {

constexpr std::string_view kLevelDesignKey = "level_design";
constexpr std::string_view kCoinDropKey = "coin_drop";
constexpr std::string_view kGemDropKey = "gem_drop";
constexpr std::string_view kStarDropKey = "star_drop";
constexpr std::string_view kPowerupDropKey = "powerup_drop";
constexpr std::string_view kCoinBlastPowerupKey = "coin_blast_powerup";
constexpr std::string_view kDangerLevelKey = "danger_level";
constexpr std::string_view kDangerLevelRewardsKey = "danger_level_rewards";
constexpr std::string_view kReviveKey = "revive";
constexpr std::string_view kBonusClaimCoinsKey = "bonus_claim_coins";
constexpr std::string_view kEmojiShopKey = "emoji_shop";
constexpr std::string_view kGameShopKey = "game_shop";
constexpr std::string_view kBannerAdsKey = "banner_ads";
constexpr std::string_view kInterstitialAdsKey = "interstitial_ads";
constexpr std::string_view kRateUsKey = "rate_us";
constexpr std::string_view kSocialPromoKey = "social_promo";
constexpr std::string_view kUpdatePopupKey = "update_popup";
constexpr std::string_view kNoInternetDataKey = "no_internet_data";
constexpr std::string_view kLoadingVideoDataKey = "loading_video_data";

/// The coin generator indexes denominations 0 to 7.
constexpr std::size_t kCoinDenominationCount = 8;

// --- Meaningless values -------------------------------------------------------------------
// A readable record can still hold values the game's arithmetic has no sense for: a negative
// boss interval, multiplier, tag or coin value, or a factor that is not finite.
// Like a wrongly typed member, such a value gives the whole record's defaults; each check
// names the first offending member, or returns nothing.

using Problem = std::optional<std::string>;

Problem NegativeOrInfinite(const char* member, float value) {
    if (std::isfinite(value) && value >= 0.0f) return std::nullopt;
    return std::string(member) + " " + std::to_string(value);
}

Problem Negative(const char* member, int value) {
    if (value >= 0) return std::nullopt;
    return std::string(member) + " " + std::to_string(value);
}

Problem FirstOf(std::initializer_list<Problem> checks) {
    for (const Problem& check : checks) {
        if (check.has_value()) return check;
    }
    return std::nullopt;
}

template <class Record>
Problem MeaninglessValue(const Record&) {
    return std::nullopt;
}

Problem MeaninglessValue(const Brolt::LevelDesign& record) {
    return FirstOf({NegativeOrInfinite("tagMinMultiplier", record.tagMinMultiplier),
                    NegativeOrInfinite("tagMaxMultiplier1", record.tagMaxMultiplier1),
                    NegativeOrInfinite("tagMaxMultiplier2", record.tagMaxMultiplier2)});
}

Problem MeaninglessValue(const Brolt::DangerLevel& record) {
    // An interval of 0 stays usable: only the first occurrence is then a boss level.
    return FirstOf(
        {Negative("bossLevelInterval", record.bossLevelInterval),
         Negative("bossBaseTag", record.bossBaseTag),
         NegativeOrInfinite("bossTagUpgradesMultiplier", record.bossTagUpgradesMultiplier),
         NegativeOrInfinite("bossDropTagMaxMultiplier", record.bossDropTagMaxMultiplier)});
}

Problem MeaninglessValue(const Brolt::CoinDrop& record) {
    for (int value : record.coinValueArr) {
        // A coin worth nothing or less would never pay the debt down.
        if (value < 1) return "coinValueArr entry " + std::to_string(value);
    }
    return FirstOf({NegativeOrInfinite("initialCoinSpeed", record.initialCoinSpeed),
                    NegativeOrInfinite("adnCoinMultiplier", record.adnCoinMultiplier)});
}

Problem MeaninglessValue(const Brolt::GemDrop& record) {
    return FirstOf({NegativeOrInfinite("firerateMultiplier", record.firerateMultiplier),
                    NegativeOrInfinite("damageMultiplier", record.damageMultiplier)});
}

Problem MeaninglessValue(const Brolt::PowerupDrop& record) {
    return FirstOf(
        {Negative("powerSmileyBaseTag", record.powerSmileyBaseTag),
         NegativeOrInfinite("powerSmileyTagMultiplier", record.powerSmileyTagMultiplier)});
}

Problem MeaninglessValue(const Brolt::CoinBlastPowerup& record) {
    return FirstOf({Negative("coinBlastBaseValue", record.coinBlastBaseValue),
                    Negative("coinBlastIncrementValue", record.coinBlastIncrementValue)});
}

template <class Record>
Record ReadRecord(std::string_view key) {
    Record record = Ondel::GameExtension::ToObject<Record>(
        Platform::RemoteConfigService::Current().GetValue(key));
    if (const Problem problem = MeaninglessValue(record); problem.has_value()) {
        // Appended, not chained with +: GCC 12 warns falsely (-Wrestrict) on the chain at -O3.
        std::string line = "\"";
        line.append(key).append("\" has ").append(*problem).append("; defaults used");
        LOG_WARNING("config", line);
        return Record{};
    }
    return record;
}

}  // namespace

Brolt::LevelDesign RemoteConfigManager::LevelDesign() {
    return ReadRecord<Brolt::LevelDesign>(kLevelDesignKey);
}

Brolt::CoinDrop RemoteConfigManager::CoinDropValues() {
    Brolt::CoinDrop record = ReadRecord<Brolt::CoinDrop>(kCoinDropKey);
    // Another length is a wrongly shaped value like a wrong type: keeping the rest of it would
    // mix a half-read remote record with defaults, and a short array would be indexed past
    // its end. Pinned by CoinDropValuesTest.WrongDenominationCountGivesDefaults.
    if (record.coinValueArr.size() != kCoinDenominationCount) {
        // Built by appending: GCC 12 at -O3 warns (-Wrestrict) on a prefix put in front of
        // a temporary string.
        std::string message = "\"";
        message.append(kCoinDropKey).append("\" has ");
        message.append(std::to_string(record.coinValueArr.size()));
        LOG_WARNING("config", message + " coin values instead of 8; defaults used");
        return Brolt::CoinDrop{};
    }
    return record;
}

Brolt::GemDrop RemoteConfigManager::GemDropValues() {
    return ReadRecord<Brolt::GemDrop>(kGemDropKey);
}

Brolt::StarDrop RemoteConfigManager::StarDropValues() {
    return ReadRecord<Brolt::StarDrop>(kStarDropKey);
}

Brolt::PowerupDrop RemoteConfigManager::PowerupDropValues() {
    return ReadRecord<Brolt::PowerupDrop>(kPowerupDropKey);
}

Brolt::CoinBlastPowerup RemoteConfigManager::CoinBlastPowerup() {
    return ReadRecord<Brolt::CoinBlastPowerup>(kCoinBlastPowerupKey);
}

Brolt::DangerLevel RemoteConfigManager::DangerLevel() {
    return ReadRecord<Brolt::DangerLevel>(kDangerLevelKey);
}

Brolt::DangerLevelRewards RemoteConfigManager::DangerLevelRewards() {
    return ReadRecord<Brolt::DangerLevelRewards>(kDangerLevelRewardsKey);
}

Brolt::Revive RemoteConfigManager::Revive() {
    return ReadRecord<Brolt::Revive>(kReviveKey);
}

Brolt::BonusClaimCoins RemoteConfigManager::BonusClaimCoins() {
    return ReadRecord<Brolt::BonusClaimCoins>(kBonusClaimCoinsKey);
}

Brolt::EmojiShop RemoteConfigManager::EmojiShop() {
    return ReadRecord<Brolt::EmojiShop>(kEmojiShopKey);
}

Brolt::GameShop RemoteConfigManager::GameShop() {
    return ReadRecord<Brolt::GameShop>(kGameShopKey);
}

Brolt::BannerAds RemoteConfigManager::BannerAds() {
    return ReadRecord<Brolt::BannerAds>(kBannerAdsKey);
}

Brolt::InterstitialAds RemoteConfigManager::InterstitialAds() {
    return ReadRecord<Brolt::InterstitialAds>(kInterstitialAdsKey);
}

Brolt::RateUs RemoteConfigManager::RateUs() {
    return ReadRecord<Brolt::RateUs>(kRateUsKey);
}

Brolt::SocialPromo RemoteConfigManager::SocialPromo() {
    return ReadRecord<Brolt::SocialPromo>(kSocialPromoKey);
}

Brolt::UpdatePopup RemoteConfigManager::UpdatePopup() {
    return ReadRecord<Brolt::UpdatePopup>(kUpdatePopupKey);
}

Brolt::NoInternetData RemoteConfigManager::NoInternetData() {
    return ReadRecord<Brolt::NoInternetData>(kNoInternetDataKey);
}

Brolt::LoadingVideoData RemoteConfigManager::LoadingVideoData() {
    return ReadRecord<Brolt::LoadingVideoData>(kLoadingVideoDataKey);
}

}  // namespace Brolt
