#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/base/singleton_mono.h"
#include "framework/monetization/ad_helper.h"
#include "platform/core/event.h"

namespace Ondel {

/// The framework's advert facade over one backend (`adsManager`, set by the scene). The
/// framework's own screens use it; the game's screens go through the game's advert stack.
/// With the mediation backend no interstitial or rewarded advert is ever available, so the
/// screens fall back to their waiting popups.
class AdManager : public SingletonMono<AdManager> {
public:
    std::unique_ptr<AdHelper> adsManager;
    bool hasInitialised = false;
    int _rvCurrentRequestCode = 0;
    int _interCurrentRequestCode = 0;
    int64_t canDisplayPrevious = 0;
    int64_t canDisplayCurrentInMill = 0;
    int64_t canDisplayDiffSeconds = 0;
    int64_t canDisplayReqDiff = 0;

    Platform::Event<> OnSdkInitialisedEvent;
    Platform::Event<> OnBannerLoadedEvent;
    Platform::Event<const std::string&> OnBannerLoadFailedEvent;
    Platform::Event<> OnInterstitialLoadedEvent;
    Platform::Event<const std::string&> OnInterstitialLoadFailedEvent;
    Platform::Event<> OnInterstitialShownEvent;
    Platform::Event<int> OnInterstitialClosedEvent;
    Platform::Event<> OnRewardedLoadedEvent;
    Platform::Event<const std::string&> OnRewardedLoadFailedEvent;
    Platform::Event<> OnRewardedShownEvent;
    Platform::Event<> OnRewardedClosedEvent;
    Platform::Event<int> OnRewardedAdRewardedEvent;
    Platform::Event<bool> OnInitialsedAdSetup;

    /// Once per boot; nothing without a backend.
    void InitializeAdNetwork();
    /// The backend's banner, unless ads are removed.
    void TryShowBanner();
    void HideBanner();
    bool IsInterstitialAvailable();
    /// When the backend has an interstitial: keeps `tag`, has `interstitialClosedEvent` run when
    /// it closes and shows it.
    void ShowInterstitial(int tag, std::function<void(int tag)> interstitialClosedEvent);
    /// Always false.
    bool IsRewardedAvailable(bool showNoInternetPopup) const;
    void ShowRewardedWithTag(int code);
    /// False when ads are removed, or when no more than RCRealValues::DelayBetweenInterstitialAd
    /// seconds have passed since Prefs::AdsLastDisplayedInterstitial; else the backend's answer.
    bool CanDisplayInterstitialAd();
    /// Ads are removed in the profile and the banner goes.
    void OnNoAdsPurchased();

    void OnSdkInitialised();
    void OnBannerLoaded();
    void OnBannerLoadFailed(const std::string& error);
    void OnInterstitialLoaded();
    void OnInterstitialLoadFailed(const std::string& error);
    void OnInterstitialShown();
    void OnInterstitialClosed();
    void OnRewardedLoaded();
    void OnRewardedLoadFailed(const std::string& error);
    void OnRewardedShown();
    void OnRewardedClosed();
    void OnRewardedAdRewarded();
    void ResumeBGMusic();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    /// The subscription of the interstitial being shown.
    Platform::Event<int>::Token interstitialClosedToken = 0;
};

}  // namespace Ondel
