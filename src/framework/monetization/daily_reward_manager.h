#pragma once

#include "framework/base/singleton_mono.h"

namespace Ondel {

/// Decides whether today's login reward is due and which day of the seven-day cycle it is.
/// The last collection lives in the profile as "day-midnightMillis".
class DailyRewardManager : public SingletonMono<DailyRewardManager> {
public:
    static constexpr int kDaysInCycle = 7;

    /// The day to grant; 7 until a check sets it.
    static int currentRewardDay;

    /// Never due without consent or when the clock went back. Sets currentRewardDay when due:
    /// the day after yesterday's (back to 1 after 7), or 1 after a missed day or on first run.
    static bool CheckForDailyReward();
    /// Records currentRewardDay as collected today.
    static void SaveCollectRewardInfo();
};

}  // namespace Ondel
