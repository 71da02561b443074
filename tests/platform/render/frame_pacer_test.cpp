/*
 * Checks the loop that spaces engine frames evenly, limits their rate and ends when the
 * application is asked to quit. A fake clock moves only when the pacer sleeps or a test adds time,
 * so frame lengths can be predicted and no test really waits. RunFrame() calls the pump, runs one
 * engine frame and returns the frame's length, which the tests compare with the recorded sleeps
 * and the engine's own time. The target rate is static state, so the fixture puts it back after
 * each test.
 */
#include "platform/render/frame_pacer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/application.h"
#include "platform/core/time.h"
#include "support/engine_fixture.h"

namespace Platform {
namespace {

// A clock that only moves when the pacer sleeps or a test says so.
struct FakeTime {
    // Starts far from zero, so a clock reading mistaken for a length of time would show.
    double now = 1000.0;
    // Holds the times slept until, not the lengths, so neighbours differ by one frame length at a
    // steady pace.
    std::vector<double> sleeps;

    // Both functions keep this object's address, so it must outlive the pacer and must not move.
    FramePacer::TimeSource Source() {
        return {[this] { return now; },
                [this](double until) {
                    sleeps.push_back(until);
                    // A time already past leaves the clock where it is, so it never runs
                    // backwards, but the call is still recorded.
                    if (until > now) now = until;
                }};
    }
};

class FramePacerTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Application::Reset();
        LoadTestScene();
    }
    void TearDown() override {
        Time::SetTargetFrameRate(-1);
        Application::Reset();
        EngineTest::TearDown();
    }

    FakeTime time;
};

TEST_F(FramePacerTest, FramesRunOneFrameLengthApartAtTheTargetRate) {
    Time::SetTargetFrameRate(50);
    FramePacer pacer({}, time.Source());
    std::vector<float> frameTimes;
    for (int i = 0; i < 4; ++i) {
        frameTimes.push_back(pacer.RunFrame());
        // The work takes 5 ms of a 20 ms slot and the sleep takes the other 15, so the frames stay
        // 20 ms apart.
        time.now += 0.005;  // the frame's own work
    }
    // The first frame has none before it to measure from, and still counts as one full frame
    // length.
    for (float seconds : frameTimes) EXPECT_NEAR(seconds, 0.02f, 1e-5f);
    ASSERT_EQ(time.sleeps.size(), 3u) << "the first frame runs at once";
    EXPECT_NEAR(time.sleeps[1] - time.sleeps[0], 0.02, 1e-9);
    EXPECT_NEAR(time.sleeps[2] - time.sleeps[1], 0.02, 1e-9);
    EXPECT_NEAR(Time::UnscaledDeltaTime(), 0.02f, 1e-5f) << "the engine got the paced time";
}

TEST_F(FramePacerTest, AsFastAsPossibleMeansSixtyFramesASecondInAWindow) {
    Time::SetTargetFrameRate(-1);
    FramePacer pacer({}, time.Source());
    pacer.RunFrame();
    // No work is added here, so only the pacer's own sleep moves the clock and the length shows
    // the rate it chose.
    EXPECT_NEAR(pacer.RunFrame(), 1.0f / 60.0f, 1e-5f);
}

TEST_F(FramePacerTest, TheCapSlowsAFasterTargetAndLeavesASlowerOneAlone) {
    struct Case {
        int target;
        int cap;
        float frameSeconds;
    };
    const Case cases[] = {
        {100, 60, 1.0f / 60.0f},    // a 60 Hz display
        {100, 144, 1.0f / 100.0f},  // a fast display: the game's own rate
        {-1, 30, 1.0f / 30.0f},     // "as fast as possible" under a slow display
        {100, 0, 1.0f / 100.0f},    // no cap
    };
    // The slower of the two limits wins: target 100 gives 16.7 ms under a cap of 60 but keeps its
    // 10 ms under 144. A cap of 0 sets no limit.
    for (const Case& test : cases) {
        SCOPED_TRACE("target " + std::to_string(test.target) + ", cap " + std::to_string(test.cap));
        Time::SetTargetFrameRate(test.target);
        FramePacer pacer({}, time.Source());
        pacer.SetFrameRateCap(test.cap);
        pacer.RunFrame();
        // The clock and its list of sleeps are shared by all cases, so the count is taken relative
        // to this point.
        size_t sleepsBefore = time.sleeps.size();
        EXPECT_NEAR(pacer.RunFrame(), test.frameSeconds, 1e-5f);
        EXPECT_EQ(time.sleeps.size(), sleepsBefore + 1) << "it slept, never spun";
    }
}

TEST_F(FramePacerTest, AFrameAfterAStallCountsAtMostATenthAndThePaceRestarts) {
    Time::SetTargetFrameRate(60);
    FramePacer pacer({}, time.Source());
    pacer.RunFrame();
    time.now += 3.0;  // a debugger break
    EXPECT_FLOAT_EQ(pacer.RunFrame(), FramePacer::kLongestFrameSeconds);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), FramePacer::kLongestFrameSeconds);
    size_t sleepsBefore = time.sleeps.size();
    // At 60 frames a second the 3 s gap spans 180 slots. They are dropped, and the next frame
    // sleeps for one ordinary slot.
    EXPECT_NEAR(pacer.RunFrame(), 1.0f / 60.0f, 1e-4f) << "no burst of catch-up frames";
    EXPECT_EQ(time.sleeps.size(), sleepsBefore + 1);
}

TEST_F(FramePacerTest, RunPumpsBeforeEachFrameAndStopsAfterTheFrameThatAskedToQuit) {
    Time::SetTargetFrameRate(60);
    int64_t framesBefore = Time::FrameCount();
    int pumps = 0;
    FramePacer pacer(
        [&] {
            ++pumps;
            // At pump n only n - 1 frames have been counted, which proves that the pump comes
            // first.
            EXPECT_EQ(Time::FrameCount(), framesBefore + pumps - 1) << "pumped before the frame";
            if (pumps == 3) Application::Quit();
        },
        time.Source());
    pacer.Run();
    EXPECT_EQ(pumps, 3);
    EXPECT_EQ(Time::FrameCount(), framesBefore + 3) << "the asking frame still runs";
}

TEST_F(FramePacerTest, TheObserverSeesEachFramesWorkWithoutTheWaitForItsSlot) {
    Time::SetTargetFrameRate(100);
    const double works[] = {0.004, 0.007, 0.012};  // the last one overruns its 10 ms slot
    // Declared outside the loop because the pump reads it to find the work of the current frame.
    int frame = 0;
    FramePacer pacer([&] { time.now += works[frame]; }, time.Source());
    std::vector<std::pair<double, double>> seen;
    pacer.SetFrameObserver([&](double start, double work) { seen.emplace_back(start, work); });
    const double firstStart = time.now;
    for (frame = 0; frame < 3; ++frame) pacer.RunFrame();
    // The slots open at 0, 10 and 20 ms. The second frame sleeps from 4 to 10 ms, then works until
    // 17 ms, so it reports a start at 10 and 7 ms of work.
    ASSERT_EQ(seen.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(seen[i].second, works[i], 1e-9) << "frame " << i;
    EXPECT_NEAR(seen[0].first, firstStart, 1e-9);
    EXPECT_NEAR(seen[1].first, firstStart + 0.01, 1e-9) << "after the sleep to its slot";
    EXPECT_NEAR(seen[2].first, firstStart + 0.02, 1e-9);
}

}  // namespace
}  // namespace Platform
