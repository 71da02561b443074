#pragma once

#include "game/config/ads_records.h"
#include "game/config/app_records.h"
#include "game/config/drop_records.h"
#include "game/config/game_over_records.h"
#include "game/config/level_records.h"
#include "game/config/shop_records.h"

namespace Brolt {

/// The game's tuning records, each read from its remote-configuration key. Every call asks the
/// service and parses afresh, so read once when an object starts and keep the fields you need;
/// never call per frame. An empty, unreadable or wrongly typed value gives the whole record's
/// defaults; members absent from a readable value keep theirs. So does a value the game's
/// arithmetic has no sense for (a negative interval, multiplier, tag or coin value), with a
/// warning that names it.
class RemoteConfigManager {
public:
    RemoteConfigManager() = delete;

    static Brolt::LevelDesign LevelDesign();
    /// Defaults as a whole unless `coinValueArr` holds exactly eight entries.
    static Brolt::CoinDrop CoinDropValues();
    static Brolt::GemDrop GemDropValues();
    static Brolt::StarDrop StarDropValues();
    static Brolt::PowerupDrop PowerupDropValues();
    static Brolt::CoinBlastPowerup CoinBlastPowerup();
    static Brolt::DangerLevel DangerLevel();
    static Brolt::DangerLevelRewards DangerLevelRewards();
    static Brolt::Revive Revive();
    static Brolt::BonusClaimCoins BonusClaimCoins();
    static Brolt::EmojiShop EmojiShop();
    static Brolt::GameShop GameShop();
    static Brolt::BannerAds BannerAds();
    static Brolt::InterstitialAds InterstitialAds();
    static Brolt::RateUs RateUs();
    static Brolt::SocialPromo SocialPromo();
    static Brolt::UpdatePopup UpdatePopup();
    static Brolt::NoInternetData NoInternetData();
    static Brolt::LoadingVideoData LoadingVideoData();
};

}  // namespace Brolt
