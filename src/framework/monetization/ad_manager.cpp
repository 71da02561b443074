#include "framework/monetization/ad_manager.h"

#include <utility>

#include "framework/app/background_music.h"
#include "framework/base/common_game_bus.h"
#include "framework/base/common_utils.h"
#include "framework/services/prefs.h"
#include "framework/services/profile/game_user_profile.h"
#include "framework/services/remote_config/iap_catalogue.h"
#include "framework/services/remote_config/rc_real_values.h"
#include "platform/core/log.h"

namespace Ondel {
namespace {

constexpr int64_t kMillisPerSecond = 1000;

}  // namespace

void AdManager::Awake() {
    SingletonMono<AdManager>::Awake();
    if (Instance() != this) return;
    CommonGameBus::OnNoAdsPurchased.RemoveAll(this);
    CommonGameBus::OnNoAdsPurchased.Add(this, &AdManager::OnNoAdsPurchased);
}

void AdManager::OnDestroy() {
    CommonGameBus::OnNoAdsPurchased.RemoveAll(this);
}

void AdManager::InitializeAdNetwork() {
    if (hasInitialised || adsManager == nullptr) return;
    hasInitialised = true;
    adsManager->InitializeAdNetwork();
}

void AdManager::TryShowBanner() {
    if (GameUserProfile::IsAdsRemoved() || adsManager == nullptr) return;
    adsManager->ShowBanner();
}

void AdManager::HideBanner() {
    if (adsManager != nullptr) adsManager->HideBanner();
}

bool AdManager::IsInterstitialAvailable() {
    return adsManager != nullptr && adsManager->IsInterstitialAvailable();
}

void AdManager::ShowInterstitial(int tag, std::function<void(int tag)> interstitialClosedEvent) {
    if (!IsInterstitialAvailable()) return;
    _interCurrentRequestCode = tag;
    OnInterstitialClosedEvent.Remove(interstitialClosedToken);
    interstitialClosedToken = 0;
    if (interstitialClosedEvent) {
        interstitialClosedToken = OnInterstitialClosedEvent.Add(std::move(interstitialClosedEvent));
    }
    adsManager->ShowInterstitial();
}

bool AdManager::IsRewardedAvailable(bool /*showNoInternetPopup*/) const {
    return false;
}

void AdManager::ShowRewardedWithTag(int code) {
    _rvCurrentRequestCode = code;
    if (adsManager != nullptr) adsManager->ShowRewarded();
}

bool AdManager::CanDisplayInterstitialAd() {
    if (GameUserProfile::IsAdsRemoved()) return false;
    canDisplayPrevious = Prefs::AdsLastDisplayedInterstitial();
    canDisplayCurrentInMill = CommonUtils::CurrentTimeInMilli();
    canDisplayDiffSeconds = (canDisplayCurrentInMill - canDisplayPrevious) / kMillisPerSecond;
    canDisplayReqDiff = RCRealValues::DelayBetweenInterstitialAd();
    if (canDisplayDiffSeconds > canDisplayReqDiff) return IsInterstitialAvailable();
    return false;
}

void AdManager::OnNoAdsPurchased() {
    GameUserProfile::SetRemoveAds(true, IapCatalogue::RemoveAdsKey());
    HideBanner();
}

void AdManager::OnSdkInitialised() {
    OnSdkInitialisedEvent.Invoke();
    OnInitialsedAdSetup.Invoke(true);
}

void AdManager::OnBannerLoaded() {
    OnBannerLoadedEvent.Invoke();
}

void AdManager::OnBannerLoadFailed(const std::string& error) {
    LOG_INFO("ads", "banner failed to load: " + error);
    OnBannerLoadFailedEvent.Invoke(error);
}

void AdManager::OnInterstitialLoaded() {
    OnInterstitialLoadedEvent.Invoke();
}

void AdManager::OnInterstitialLoadFailed(const std::string& error) {
    LOG_INFO("ads", "interstitial failed to load: " + error);
    OnInterstitialLoadFailedEvent.Invoke(error);
}

void AdManager::OnInterstitialShown() {
    OnInterstitialShownEvent.Invoke();
}

void AdManager::OnInterstitialClosed() {
    Prefs::SetAdsLastDisplayedInterstitial(CommonUtils::CurrentTimeInMilli());
    ResumeBGMusic();
    OnInterstitialClosedEvent.Invoke(_interCurrentRequestCode);
    OnInterstitialClosedEvent.Remove(interstitialClosedToken);
    interstitialClosedToken = 0;
}

void AdManager::OnRewardedLoaded() {
    OnRewardedLoadedEvent.Invoke();
}

void AdManager::OnRewardedLoadFailed(const std::string& error) {
    LOG_INFO("ads", "rewarded failed to load: " + error);
    OnRewardedLoadFailedEvent.Invoke(error);
}

void AdManager::OnRewardedShown() {
    OnRewardedShownEvent.Invoke();
}

void AdManager::OnRewardedClosed() {
    ResumeBGMusic();
    OnRewardedClosedEvent.Invoke();
}

void AdManager::OnRewardedAdRewarded() {
    OnRewardedAdRewardedEvent.Invoke(_rvCurrentRequestCode);
}

void AdManager::ResumeBGMusic() {
    if (BackgroundMusic* music = BackgroundMusic::Instance()) music->ResumeBGMusic();
}

}  // namespace Ondel
