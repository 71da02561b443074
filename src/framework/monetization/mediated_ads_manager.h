#pragma once

#include <string>

#include "framework/monetization/ad_helper.h"

namespace Ondel {

/// What the mediation SDK is started with.
struct MediatedAdsSettings {
    std::string GameId;
    std::string BannerId;
    std::string InterstitialId;
    std::string RewardedVideoId;
    bool EnableTestAds = true;
};

/// The facade's backend over the mediation SDK. It starts the SDK and nothing more: it never
/// has an advert, and its shows, hides and loads do nothing. The game's adverts go through
/// its own advert network stack.
class MediatedAdsManager : public AdHelper {
public:
    MediatedAdsSettings settings;
    int interstitialLoadCallLimit = 20;
    int rewardedLoadCallLimit = 20;

    /// Test adverts on, GameId = Prefs::MediationAppKey.
    void SetIds();
    bool GetConsent() const { return true; }

    void InitializeAdNetwork() override;
    void ShowBanner() override {}
    void HideBanner() override {}
    bool IsInterstitialAvailable() override { return false; }
    void ShowInterstitial() override {}
    bool IsRewardedAvailable() override { return false; }
    void ShowRewarded() override {}
    void LoadInterstitial() {}
    void LoadRewarded() {}

    /// Set once the SDK reports itself started.
    static bool IsInitialised();
    /// Back to not started; run at every boot.
    static void Reset();

private:
    static bool isInitialised;
};

}  // namespace Ondel
