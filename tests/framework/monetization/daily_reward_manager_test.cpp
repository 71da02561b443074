/*
 * Checks how the daily reward decides whether a reward is due and which day of the cycle it is
 * for. The last collection is stored in the profile as text, a day number and the midnight of the
 * collection in milliseconds, and the check compares that midnight with today's as told by a
 * manual clock. A table of stored texts covers the decision, and two further tests cover saving a
 * collection and the need for consent. Run state and profile are static, so the fixture resets
 * them around the tests.
 */
#include "framework/monetization/daily_reward_manager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "framework/services/prefs.h"
#include "framework/services/profile/game_user_profile.h"
#include "framework/base/popup_test_kit.h"
#include "platform/core/clock.h"
#include "platform/core/run_state.h"
#include "support/case_name.h"

namespace {

using Ondel::DailyRewardManager;
using Ondel::GameUserProfile;

constexpr int64_t kDay = 24LL * 60 * 60 * 1000;
// 2026-12-25 00:00 UTC, and 15:30 on that day.
constexpr int64_t kToday = 20'812LL * kDay;
// Set well away from midnight, 55,800,000 ms into the day, so that a time of day left in the
// stored or compared value would show up as a wrong result.
constexpr int64_t kAfternoon = kToday + 15LL * 60 * 60 * 1000 + 30LL * 60 * 1000;

// Builds the stored form, for example "1-1798156800000" for day one collected at kToday.
std::string Collected(int day, int64_t midnight) {
    return std::to_string(day) + "-" + std::to_string(midnight);
}

class DailyRewardManagerTest : public testing::Test {
protected:
    void SetUp() override {
        Platform::RunState::ResetAll();
        GameUserProfile::Reset();
        Platform::Clock::Install(&clock);
        // Consent is a precondition of a due reward, so it is granted here and withdrawn in the
        // one test about it.
        Ondel::Prefs::SetIsConsentAllowed(true);
    }
    void TearDown() override {
        Platform::Clock::Install(nullptr);
        GameUserProfile::Reset();
    }

    Testing::MemoryPrefs prefs;
    Platform::ManualClock clock{kAfternoon};
};

struct DueCase {
    const char* name;
    std::string lastCollection;
    bool isDue;
    int rewardDay;  // checked only when due
};

class DailyRewardDueTest : public DailyRewardManagerTest,
                           public testing::WithParamInterface<DueCase> {};

TEST_P(DailyRewardDueTest, DecidesTheDayFromTheLastCollection) {
    // The first-run case stores nothing, so the check meets a profile just as the reset left it.
    if (!GetParam().lastCollection.empty()) {
        GameUserProfile::SetDailyRewardData(GetParam().lastCollection);
    }
    EXPECT_EQ(DailyRewardManager::CheckForDailyReward(), GetParam().isDue);
    if (GetParam().isDue) {
        EXPECT_EQ(DailyRewardManager::currentRewardDay, GetParam().rewardDay);
    }
}

// A collection dated yesterday moves on by one day, with 7 wrapping to 1; an older one starts over
// at 1; one dated today or later is not due. An unreadable day gives day one even with today's
// date. In "4-garbage" the date counts as 0, far in the past, so the answer is 1 and not 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, DailyRewardDueTest,
    testing::Values(
        DueCase{"FirstRunIsDayOne", "", true, 1},
        DueCase{"DayThreeYesterdayGivesDayFour", Collected(3, kToday - kDay), true, 4},
        DueCase{"DaySevenYesterdayStartsOver", Collected(7, kToday - kDay), true, 1},
        DueCase{"DayThreeTwoDaysAgoStartsOver", Collected(3, kToday - 2 * kDay), true, 1},
        DueCase{"CollectedTodayIsNotDue", Collected(5, kToday), false, 0},
        DueCase{"ClockSetBackIsNotDue", Collected(2, kToday + kDay), false, 0},
        DueCase{"UnreadableDayYesterdayIsDayOneNotZero", "x-" + std::to_string(kToday - kDay),
                true, 1},
        DueCase{"UnreadableDayTodayIsDayOne", "x-" + std::to_string(kToday), true, 1},
        DueCase{"UnreadableDateCountsFrom1970", "4-garbage", true, 1}),
    Testing::CaseName());

TEST_F(DailyRewardManagerTest, ACollectionRecordsTodaysMidnightAndEndsTheDay) {
    ASSERT_TRUE(DailyRewardManager::CheckForDailyReward());
    DailyRewardManager::SaveCollectRewardInfo();
    // The saved value holds the midnight of the day, not the 15:30 at which the clock stands.
    EXPECT_EQ(GameUserProfile::DailyRewardData(), Collected(1, kToday));
    EXPECT_FALSE(DailyRewardManager::CheckForDailyReward());
    EXPECT_FALSE(DailyRewardManager::CheckForDailyReward()) << "the second check of the day";

    // The clock now reads 15:30 on the next day, so the saved midnight is yesterday's and day 1
    // becomes day 2.
    clock.Advance(kDay);
    ASSERT_TRUE(DailyRewardManager::CheckForDailyReward());
    EXPECT_EQ(DailyRewardManager::currentRewardDay, 2);
}

TEST_F(DailyRewardManagerTest, WithoutConsentNoRewardIsEverDue) {
    Ondel::Prefs::SetIsConsentAllowed(false);
    EXPECT_FALSE(DailyRewardManager::CheckForDailyReward());
    // With consent this entry would give day four, as in the table above, so the refusal comes
    // from the missing consent.
    GameUserProfile::SetDailyRewardData(Collected(3, kToday - kDay));
    EXPECT_FALSE(DailyRewardManager::CheckForDailyReward());
    EXPECT_EQ(DailyRewardManager::currentRewardDay, DailyRewardManager::kDaysInCycle)
        << "a refused check sets no day";
}

}  // namespace
