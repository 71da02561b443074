/*
 * Checks a countdown that keeps its start time in the preferences: how that time is converted,
 * what text is shown and when completion is reported. The fixture installs a manual clock and an
 * in-memory store before the scene creates the timer. It gathers each TimerCompleted call in a
 * list, so tests can count completions as well as read the elapsed seconds they carry.
 */
#include "game/screens/shop_gem_reward_ad_timer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/store/player_prefs.h"
#include "platform/store/preference_store.h"
#include "support/engine_fixture.h"

namespace {

using Brolt::ShopGemRewardAdTimer;

constexpr int64_t kNowMillis = 1799928000000;

TEST(ShopGemRewardAdTimerTicksTest, TheStoredFormIsTicksOfAHundredNanosecondsSinceYearOne) {
    // 2000-01-01 00:00 UTC, as the platform's own date type counts it.
    EXPECT_EQ(ShopGemRewardAdTimer::UtcMillisToTicks(946684800000), 630822816000000000);
    // Time zero gives the offset added to each value. For the date above, 946684800000 ms times
    // 10000 ticks is 9466848000000000, and adding this offset makes 630822816000000000.
    EXPECT_EQ(ShopGemRewardAdTimer::UtcMillisToTicks(0), 621355968000000000);
    EXPECT_EQ(
        ShopGemRewardAdTimer::TicksToUtcMillis(ShopGemRewardAdTimer::UtcMillisToTicks(kNowMillis)),
        kNowMillis);
}

class ShopGemRewardAdTimerTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Platform::Clock::Install(&clock);
        store = Platform::PreferenceStore::OpenInMemory();
        Platform::PlayerPrefs::Install(store.get());
        LoadTestScene([this](Platform::Scene& scene) {
            timer = &scene.CreateGameObject("Timer").AddComponent<ShopGemRewardAdTimer>();
        });
        timer->TimerCompleted.Add([this](float elapsed) { completions.push_back(elapsed); });
    }
    void TearDown() override {
        // The base goes first, while the clock and store are still installed; both global pointers
        // are cleared before the members they point to are destroyed.
        EngineTest::TearDown();
        Platform::PlayerPrefs::Install(nullptr);
        Platform::Clock::Install(nullptr);
    }

    Platform::ManualClock clock{kNowMillis};
    std::unique_ptr<Platform::PreferenceStore> store;
    ShopGemRewardAdTimer* timer = nullptr;
    std::vector<float> completions;
};

TEST_F(ShopGemRewardAdTimerTest, TheDisplayShowsHoursMinutesSecondsLeftAndNeverLessThanZero) {
    struct Case {
        float total;
        float elapsed;
        const char* shown;
    };
    // Fractions are cut, not rounded: 7200 - 0.5 leaves 7199.5, shown as 01:59:59. An overrun of
    // 1800 s shows zero, and 360000 s shows 100 hours, since hours do not wrap into days.
    const Case cases[] = {{7200.0f, 0.0f, "02:00:00"},    {7200.0f, 0.5f, "01:59:59"},
                          {3661.0f, 0.0f, "01:01:01"},    {7200.0f, 7199.5f, "00:00:00"},
                          {7200.0f, 9000.0f, "00:00:00"}, {360000.0f, 0.0f, "100:00:00"}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.shown);
        timer->_totalTime = test.total;
        timer->elapsedTime = test.elapsed;
        timer->UpdateTimerDisplay();
        EXPECT_EQ(timer->GetTimerRemaining(), test.shown);
    }
}

TEST_F(ShopGemRewardAdTimerTest, ABegunCountdownStoresItsStartAndCompletesOnceAfterItsLength) {
    timer->StartTimer(2.0f);
    EXPECT_EQ(Platform::PlayerPrefs::GetString(ShopGemRewardAdTimer::START_TIME_KEY),
              std::to_string(ShopGemRewardAdTimer::UtcMillisToTicks(kNowMillis)));
    // 150 frames fall short of the 2 s length, and the 60 after them carry the countdown past it.
    Step(150);
    EXPECT_TRUE(completions.empty());
    Step(60);
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_NEAR(completions[0], 2.0f, 0.02f);
    EXPECT_FALSE(timer->IsTimerRunning());
    // A start left in the store would be taken up by the next StartTimer instead of a new one.
    EXPECT_FALSE(Platform::PlayerPrefs::HasKey(ShopGemRewardAdTimer::START_TIME_KEY));
    EXPECT_EQ(timer->GetTimerRemaining(), "00:00:02") << "the full length once reset";
    // More frames than the whole countdown took, so a repeat would show up.
    Step(300);
    EXPECT_EQ(completions.size(), 1u);
}

TEST_F(ShopGemRewardAdTimerTest, AStoredStartOlderThanTheLengthCompletesOnTheFirstFrame) {
    Platform::PlayerPrefs::SetString(
        ShopGemRewardAdTimer::START_TIME_KEY,
        std::to_string(ShopGemRewardAdTimer::UtcMillisToTicks(kNowMillis - 5 * 3600 * 1000)));
    // StartTimer keeps the stored start: 5 hours are 18000 s, already past the 7200 s length. The
    // completion reports those 18000 s, not the length.
    timer->StartTimer(7200.0f);
    Step(1);
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_NEAR(completions[0], 5.0f * 3600.0f, 1.0f);
}

}  // namespace
