/*
 * Runs a countdown that survives restarts by storing its start time instead of the time left.
 * StartTimer resumes from the stored start or begins anew, and Update then advances the elapsed
 * seconds frame by frame. Returning to the foreground recomputes them from the clock, which makes
 * up for frames that did not run. On completion the stored start is deleted before the listeners
 * are told.
 */
#include "game/screens/shop_gem_reward_ad_timer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "framework/base/common_game_bus.h"
#include "platform/core/clock.h"
#include "platform/core/time.h"
#include "platform/store/player_prefs.h"

namespace Brolt {
namespace {

// Ticks from 0001-01-01 to 1970-01-01, the stored form's epoch.
constexpr int64_t kTicksAtUnixEpoch = 621355968000000000;
constexpr int64_t kTicksPerMilli = 10000;
constexpr float kMillisPerSecond = 1000.0f;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;

int64_t NowMillis() {
    return Platform::Clock::Current().NowUtcMillis();
}

}  // namespace

const std::string ShopGemRewardAdTimer::START_TIME_KEY = "StartTime";

ShopGemRewardAdTimer::ShopGemRewardAdTimer() {
    ReceiveUpdates(Platform::kUpdate);
}

int64_t ShopGemRewardAdTimer::UtcMillisToTicks(int64_t utcMillis) {
    // Milliseconds become 100 ns ticks and move to the year 1 epoch: 1000 ms after 1970 is
    // 10000000 ticks past kTicksAtUnixEpoch. TicksToUtcMillis reverses this and drops any fraction
    // of a millisecond.
    return utcMillis * kTicksPerMilli + kTicksAtUnixEpoch;
}

int64_t ShopGemRewardAdTimer::TicksToUtcMillis(int64_t ticks) {
    return (ticks - kTicksAtUnixEpoch) / kTicksPerMilli;
}

void ShopGemRewardAdTimer::OnEnable() {
    Ondel::CommonGameBus::OnForeground.Remove(this, &ShopGemRewardAdTimer::OnForeground);
    Ondel::CommonGameBus::OnForeground.Add(this, &ShopGemRewardAdTimer::OnForeground);
}

void ShopGemRewardAdTimer::OnDisable() {
    Ondel::CommonGameBus::OnForeground.Remove(this, &ShopGemRewardAdTimer::OnForeground);
}

void ShopGemRewardAdTimer::StartTimer(float seconds) {
    // Set before resuming, because ResumeStored restores only the start and the elapsed time, not
    // the length.
    _totalTime = seconds;
    if (!ResumeStored()) BeginTimer();
    UpdateTimerDisplay();
}

void ShopGemRewardAdTimer::BeginTimer() {
    StartTimerPartWaited(_totalTime, 0.0f);
}

void ShopGemRewardAdTimer::StartTimerPartWaited(float seconds, float alreadyElapsed) {
    _totalTime = seconds;
    // The credit stays between zero and the full length, so seconds must not be negative:
    // std::clamp needs ordered bounds. For 7200 seconds with 1800 waited, the start is placed
    // 1800000 ms before now and the display reads 01:30:00.
    elapsedTime = std::clamp(alreadyElapsed, 0.0f, seconds);
    startTime = NowMillis() - static_cast<int64_t>(elapsedTime * kMillisPerSecond);
    isTimerRunning = true;
    Platform::PlayerPrefs::SetString(START_TIME_KEY, std::to_string(UtcMillisToTicks(startTime)));
    // Saved at once: a game killed in the background must still find the start.
    Platform::PlayerPrefs::Save();
    UpdateTimerDisplay();
}

void ShopGemRewardAdTimer::ResetTimer() {
    isTimerRunning = false;
    Platform::PlayerPrefs::DeleteKey(START_TIME_KEY);
    elapsedTime = 0.0f;
    UpdateTimerDisplay();
}

bool ShopGemRewardAdTimer::ResumeStored() {
    if (!Platform::PlayerPrefs::HasKey(START_TIME_KEY)) return false;
    const std::string stored = Platform::PlayerPrefs::GetString(START_TIME_KEY);
    int64_t ticks = 0;
    const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), ticks);
    // The whole string must be one number; empty text, trailing characters or an out-of-range
    // value are refused before any member has changed.
    if (error != std::errc() || end != stored.data() + stored.size()) return false;
    const int64_t storedMillis = TicksToUtcMillis(ticks);
    const int64_t now = NowMillis();
    // A start ahead of the clock would read as a negative elapsed time, a countdown longer
    // than its length; the countdown starts again from now instead.
    if (storedMillis > now) return false;
    startTime = storedMillis;
    // Not capped at the length: 9000 seconds away from a 7200 second countdown gives 9000, and the
    // next Update completes it and reports that figure.
    elapsedTime = static_cast<float>(static_cast<double>(now - storedMillis) / kMillisPerSecond);
    isTimerRunning = true;
    return true;
}

void ShopGemRewardAdTimer::OnForeground() {
    // Resumed only for a listener: a countdown completing unheard would drop its refill along
    // with the stored start.
    if (!TimerCompleted.HasSubscribers()) return;
    if (!Platform::PlayerPrefs::HasKey(START_TIME_KEY)) return;
    // A key that exists but cannot be resumed is overwritten with a fresh start from now.
    if (!ResumeStored()) BeginTimer();
    UpdateTimerDisplay();
}

void ShopGemRewardAdTimer::Update() {
    if (!isTimerRunning) return;
    elapsedTime += Platform::Time::UnscaledDeltaTime();
    UpdateTimerDisplay();
    if (elapsedTime < _totalTime) return;
    // Kept aside because ResetTimer zeroes elapsedTime. The reset comes before Invoke so that a
    // listener can start the next countdown without having it wiped.
    const float completedAfter = elapsedTime;
    ResetTimer();
    TimerCompleted.Invoke(completedAfter);
}

void ShopGemRewardAdTimer::UpdateTimerDisplay() {
    const float remaining = std::max(0.0f, _totalTime - elapsedTime);
    // Each part is rounded down: 3725.8 seconds left gives 1 hour, 2 minutes and 5 seconds, shown
    // as "01:02:05". The last fraction of a second already reads 00:00:00.
    const int hours = static_cast<int>(std::floor(remaining / kSecondsPerHour));
    const int minutes = static_cast<int>(
        std::floor(std::fmod(remaining, static_cast<float>(kSecondsPerHour)) / kSecondsPerMinute));
    const int seconds =
        static_cast<int>(std::floor(std::fmod(remaining, static_cast<float>(kSecondsPerMinute))));
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", hours, minutes, seconds);
    timerDisplay = text;
}

}  // namespace Brolt
