#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/routine.h"

namespace Brolt {

/// The interstitial cool-down (Locator::interstitialAdTimer): a countdown in real seconds
/// from InterstitialAds' interstitalTriggerTimer, read when the timer starts. It lives in
/// memory only and ends with its object.
class InterstitialAdTimer : public Platform::Behaviour {
public:
    float interstitalTriggerTimer = 60.0f;
    /// Seconds left.
    float counter = 0.0f;
    bool isTimerRunning = false;

    /// Starts a countdown unless one is running.
    void StartTimer();
    void StopTimer();
    /// Stops any countdown and starts a new one from the full time.
    void ResetTimer();
    bool IsTimerRunning() const { return isTimerRunning; }

protected:
    void OnDisable() override;

private:
    Platform::Routine CountdownRoutine();

    Platform::RoutineId countdown;
};

}  // namespace Brolt
