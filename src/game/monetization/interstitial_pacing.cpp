/*
 * Decides on which button presses an interstitial is requested. The three entry points share the
 * cool-down timer, and Play also uses a flag that lets its first counted press pass without an
 * advert.
 */
#include "game/monetization/interstitial_pacing.h"

#include "game/core/locator.h"
#include "game/monetization/ad_network_manager.h"
#include "game/monetization/interstitial_ad_timer.h"
#include "platform/core/run_state.h"

namespace Brolt {

bool InterstitialPacing::isFirstPlayPressDone = false;
const Platform::RunState::Entry interstitialPacingRunState("InterstitialPacing",
                                                           &InterstitialPacing::Reset);

void InterstitialPacing::OnPlayPressed() {
    InterstitialAdTimer* timer = Locator::interstitialAdTimer.Get();
    // A press during the cool-down leaves the first-press flag alone too. With 60 seconds: Play at
    // 0 only starts the timer, Play at 30 does nothing, Play at 70 restarts it and asks for an
    // advert.
    if (timer == nullptr || timer->isTimerRunning) return;
    timer->StartTimer();
    if (isFirstPlayPressDone) {
        if (AdNetworkManager* ads = Locator::adNetworkManager.Get()) ads->ShowInterstitialAd();
    }
    isFirstPlayPressDone = true;
}

void InterstitialPacing::OnRetryPressed() {
    InterstitialAdTimer* timer = Locator::interstitialAdTimer.Get();
    if (timer == nullptr || timer->isTimerRunning) return;
    // As the timer stays stopped, the next Retry asks again.
    if (AdNetworkManager* ads = Locator::adNetworkManager.Get()) ads->ShowInterstitialAd();
}

void InterstitialPacing::OnRewardedBonusClaimed() {
    InterstitialAdTimer* timer = Locator::interstitialAdTimer.Get();
    if (timer != nullptr && !timer->isTimerRunning) timer->ResetTimer();
}

void InterstitialPacing::Reset() {
    isFirstPlayPressDone = false;
}

}  // namespace Brolt
