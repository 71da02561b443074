#include "game/monetization/interstitial_ad_timer.h"

#include "game/config/remote_config_manager.h"

namespace Brolt {
namespace {

constexpr float kStepSeconds = 1.0f;

}  // namespace

void InterstitialAdTimer::StartTimer() {
    if (!countdown.IsNull()) return;
    interstitalTriggerTimer = RemoteConfigManager::InterstitialAds().interstitalTriggerTimer;
    isTimerRunning = true;
    counter = interstitalTriggerTimer;
    countdown = StartCoroutine(CountdownRoutine());
    // A countdown that has nothing to count ends at once.
    if (!isTimerRunning) countdown = {};
}

void InterstitialAdTimer::StopTimer() {
    isTimerRunning = false;
    if (!countdown.IsNull()) StopCoroutine(countdown);
    countdown = {};
}

void InterstitialAdTimer::ResetTimer() {
    StopTimer();
    StartTimer();
}

void InterstitialAdTimer::OnDisable() {
    // Switching the object off ends the routine; the timer must not read as running after.
    isTimerRunning = false;
    countdown = {};
}

Platform::Routine InterstitialAdTimer::CountdownRoutine() {
    while (counter > 0.0f) {
        co_await Platform::WaitForSecondsRealtime{kStepSeconds};
        counter -= kStepSeconds;
    }
    isTimerRunning = false;
    countdown = {};
}

}  // namespace Brolt
