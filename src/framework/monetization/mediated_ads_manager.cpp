/*
 * Starts the mediation SDK and remembers when it has answered. InitializeAdNetwork refreshes the
 * settings, copies them into the SDK's own struct and passes a callback that raises the shared
 * static flag; the run-state entry lowers it again through Reset.
 */
#include "framework/monetization/mediated_ads_manager.h"

#include "framework/services/prefs.h"
#include "platform/core/log.h"
#include "platform/core/run_state.h"
#include "platform/services/ad_mediation_service.h"

namespace Ondel {

bool MediatedAdsManager::isInitialised = false;
const Platform::RunState::Entry mediatedAdsInitialisedRunState("MediatedAdsManager",
                                                               &MediatedAdsManager::Reset);

void MediatedAdsManager::SetIds() {
    settings.EnableTestAds = true;
    settings.GameId = Prefs::MediationAppKey();
}

void MediatedAdsManager::InitializeAdNetwork() {
    // Overwrites GameId and EnableTestAds on each start; the other ids go through as `settings`
    // holds them.
    SetIds();
    Platform::AdMediationSettings sdkSettings;
    sdkSettings.gameId = settings.GameId;
    sdkSettings.bannerId = settings.BannerId;
    sdkSettings.interstitialId = settings.InterstitialId;
    sdkSettings.rewardedVideoId = settings.RewardedVideoId;
    sdkSettings.enableTestAds = settings.EnableTestAds;
    // Says that a start was requested, while isInitialised waits for the callback.
    isInit = true;
    Platform::AdMediationService::Current().Initialize(sdkSettings, [] {
        isInitialised = true;
        LOG_INFO("ads", "Mediation SDK initialised.");
    });
}

bool MediatedAdsManager::IsInitialised() {
    return isInitialised;
}

void MediatedAdsManager::Reset() {
    isInitialised = false;
}

}  // namespace Ondel
