#include "game/monetization/ad_network_manager.h"

#include <utility>

#include "framework/base/common_utils.h"
#include "framework/services/profile/game_user_profile.h"
#include "game/config/remote_config_manager.h"
#include "game/core/player_pref_manager.h"
#include "platform/core/log.h"
#include "platform/core/run_state.h"
#include "platform/services/ad_network_service.h"

namespace Brolt {
namespace {

AdNetworkDefaults configuredDefaults;
const Platform::RunState::Entry configuredDefaultsRunState("AdNetworkManager defaults", [] {
    configuredDefaults = AdNetworkDefaults{};
});

int CurrentLevel() {
    return PlayerPrefManager::GetInt(PlayerPrefManager::CURRENT_LEVEL);
}

}  // namespace

AdNetworkManager::AdNetworkManager()
    : enableTestAds(configuredDefaults.enableTestAds),
      _adUnitId_Banner(configuredDefaults.bannerId),
      _adUnitId_Interstitial(configuredDefaults.interstitialId),
      _adUnitId_Reward(configuredDefaults.rewardedId) {}

void AdNetworkManager::Start() {
    Platform::AdNetworkService& network = Platform::AdNetworkService::Current();
    network.SetTestDeviceIds(Ondel::CommonUtils::TestDeviceAdId());
    network.Initialize([] { LOG_INFO("ads", "Ad network initialised."); });
    SetAdIDS();
    if (!Ondel::GameUserProfile::IsAdsRemoved()) LoadInterstitialAd();
    LoadRewardedAd();
}

void AdNetworkManager::SetAdIDS() {
    if (enableTestAds) {
        const Platform::AdUnitIds testUnits = Platform::AdNetworkService::Current().TestAdUnits();
        _adUnitId_Banner = testUnits.banner;
        _adUnitId_Interstitial = testUnits.interstitial;
        _adUnitId_Reward = testUnits.rewarded;
    }
    bannerSlot.SetAdID(_adUnitId_Banner);
    interstitialSlot.SetAdID(_adUnitId_Interstitial);
    rewardedSlot.SetAdID(_adUnitId_Reward);
}

void AdNetworkManager::ShowBannerAd() {
    if (Ondel::GameUserProfile::IsAdsRemoved()) return;
    if (CurrentLevel() < RemoteConfigManager::BannerAds().bannerAdUnlockLevel) return;
    bannerSlot.CreateBannerView();
    bannerSlot.LoadAd();
}

void AdNetworkManager::HideBannerAd() {
    bannerSlot.DestroyBannerView();
}

void AdNetworkManager::LoadInterstitialAd() {
    interstitialSlot.LoadInterstitialAd();
}

void AdNetworkManager::ShowInterstitialAd() {
    if (Ondel::GameUserProfile::IsAdsRemoved()) return;
    if (CurrentLevel() < RemoteConfigManager::InterstitialAds().interstitalAdUnlockLevel) return;
    interstitialSlot.ShowInterstitialAd();
}

void AdNetworkManager::LoadRewardedAd() {
    rewardedSlot.LoadRewardedAd();
}

void AdNetworkManager::ShowRewardedAd(std::function<void()> action) {
    rewardedSlot.ShowRewardedAd(std::move(action));
}

void AdNetworkManager::SetDefaults(AdNetworkDefaults defaults) {
    configuredDefaults = std::move(defaults);
}

const AdNetworkDefaults& AdNetworkManager::Defaults() {
    return configuredDefaults;
}

}  // namespace Brolt
