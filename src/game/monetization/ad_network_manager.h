#pragma once

#include <functional>
#include <string>

#include "game/monetization/banner_ad_slot.h"
#include "game/monetization/interstitial_ad_slot.h"
#include "game/monetization/rewarded_ad_slot.h"
#include "platform/core/behaviour.h"

namespace Brolt {

/// The production ad unit ids and the test switch the manager is made with; the desktop build
/// reads them from its configuration.
struct AdNetworkDefaults {
    std::string bannerId = "brolt-banner";
    std::string interstitialId = "brolt-interstitial";
    std::string rewardedId = "brolt-rewarded";
    bool enableTestAds = true;
};

/// The game's advert stack (Locator::adNetworkManager): the banner, interstitial and rewarded
/// slots over the platform's advert network. When it starts it starts the network, gives the
/// slots their ids and loads the first interstitial (not when ads are removed) and rewarded
/// advert. Banners and interstitials obey the unlock levels of BannerAds and InterstitialAds
/// and the profile's ad removal; rewarded adverts are always offered.
class AdNetworkManager : public Platform::Behaviour {
public:
    /// Replaces the three ids with the network's test units.
    bool enableTestAds = true;
    std::string _adUnitId_Banner;
    std::string _adUnitId_Interstitial;
    std::string _adUnitId_Reward;
    BannerAdSlot bannerSlot;
    InterstitialAdSlot interstitialSlot;
    RewardedAdSlot rewardedSlot;

    AdNetworkManager();

    void SetAdIDS();
    /// Nothing when ads are removed or below the banner's unlock level; else a new banner.
    void ShowBannerAd();
    void HideBannerAd();
    void LoadInterstitialAd();
    /// Nothing when ads are removed or below the interstitial's unlock level.
    void ShowInterstitialAd();
    void LoadRewardedAd();
    /// See RewardedAdSlot::ShowRewardedAd: `action` runs when the advert closes.
    void ShowRewardedAd(std::function<void()> action);

    /// What managers made from now on start with.
    static void SetDefaults(AdNetworkDefaults defaults);
    static const AdNetworkDefaults& Defaults();

protected:
    void Start() override;
};

}  // namespace Brolt
