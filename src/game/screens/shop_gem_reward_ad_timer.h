#pragma once

#include <cstdint>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/event.h"

namespace Brolt {

/// The free gem card's refill countdown (Locator::shopGemRewardAdTimer). Its start is stored
/// under "StartTime" (ticks of 100 ns since 0001-01-01 UTC, as decimal text) and read on
/// Platform::Clock, so the countdown keeps running while the game is closed. A start that
/// lies ahead of the clock (clock set back, edited store) restarts the countdown from now:
/// it never completes early and never shows more than its full length.
class ShopGemRewardAdTimer : public Platform::Behaviour {
public:
    static const std::string START_TIME_KEY;

    /// Seconds of the countdown.
    float _totalTime = 7200.0f;
    /// Seconds since startTime; advanced by the unscaled frame time while running.
    float elapsedTime = 0.0f;
    /// Remaining time as "hh:mm:ss"; empty until the first display.
    std::string timerDisplay;
    bool isTimerRunning = false;
    /// UTC milliseconds.
    int64_t startTime = 0;
    /// Raised once per completed countdown, after ResetTimer, with the elapsed seconds (more
    /// than the length when the countdown ended while the game was away).
    Platform::Event<float> TimerCompleted;

    ShopGemRewardAdTimer();

    /// A countdown of `seconds`: resumes the stored one, else begins one now.
    void StartTimer(float seconds);
    /// Begins from now and stores the start at once.
    void BeginTimer();
    /// A new countdown of `seconds` of which `alreadyElapsed` count as waited; the stored
    /// start moves back by as much, so the credit survives a restart.
    void StartTimerPartWaited(float seconds, float alreadyElapsed);
    /// Stops, forgets the stored start and shows the full length.
    void ResetTimer();
    void UpdateTimerDisplay();
    const std::string& GetTimerRemaining() const { return timerDisplay; }
    bool IsTimerRunning() const { return isTimerRunning; }

    /// Conversions of the stored form.
    static int64_t UtcMillisToTicks(int64_t utcMillis);
    static int64_t TicksToUtcMillis(int64_t ticks);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnForeground();
    /// Reads the stored start and runs from it; false when none is stored or it is unreadable.
    bool ResumeStored();
};

}  // namespace Brolt
