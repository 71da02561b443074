#include "platform/render/frame_time_report.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Platform {
namespace {

TEST(FrameTimeReportTest, NearestRankPicksAValueAFrameReallyTook) {
    struct Case {
        std::vector<double> values;
        double fraction;
        double expected;
    };
    std::vector<double> hundred;
    for (int i = 100; i >= 1; --i) hundred.push_back(i);  // out of order on purpose
    const Case cases[] = {
        {{}, 0.5, 0.0},
        {{7.0}, 0.5, 7.0},
        {{7.0}, 0.99, 7.0},
        {{4.0, 1.0, 3.0, 2.0}, 0.5, 2.0},  // the 2nd of 4, not the mean of the middle two
        {{4.0, 1.0, 3.0, 2.0}, 0.99, 4.0},
        {hundred, 0.5, 50.0},
        {hundred, 0.99, 99.0},
        {hundred, 1.0, 100.0},
        {hundred, 0.0, 1.0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(test.values.size()) + " values at " +
                     std::to_string(test.fraction));
        std::vector<double> values = test.values;
        EXPECT_EQ(FrameTimeReport::NearestRank(values, test.fraction), test.expected);
    }
}

// A fake clock: frames every `period` seconds from `start`, each working `workOf(i)`.
template <class WorkOf>
std::vector<FrameTimeSummary> Feed(FrameTimeReport& report, double start, double period, int frames,
                                   WorkOf workOf) {
    std::vector<FrameTimeSummary> summaries;
    for (int i = 0; i < frames; ++i) {
        if (auto summary = report.AddFrame(start + period * i, workOf(i))) {
            summaries.push_back(*summary);
        }
    }
    return summaries;
}

// Frame periods that binary fractions hold exactly, so that an interval ends on a known frame.
constexpr double kPeriod128 = 1.0 / 128.0;

TEST(FrameTimeReportTest, ReportsOnceAnIntervalHasPassedWithTheFramesInIt) {
    FrameTimeReport report(4.0);
    // 128 frames a second for a little over 8 s; every 128th frame is a 20 ms hitch, the others
    // take 1 to 4 ms in turn.
    auto workOf = [](int i) { return i % 128 == 127 ? 0.020 : 0.001 * (1 + i % 4); };
    std::vector<FrameTimeSummary> summaries = Feed(report, 1000.0, kPeriod128, 1025, workOf);
    ASSERT_EQ(summaries.size(), 2u) << "frames 0-511 close at frame 512, 512-1023 at 1024";
    for (const FrameTimeSummary& summary : summaries) {
        EXPECT_EQ(summary.frames, 512);
        EXPECT_DOUBLE_EQ(summary.seconds, 4.0);
        EXPECT_DOUBLE_EQ(summary.framesPerSecond, 128.0);
        // 128 frames each of 1, 2 and 3 ms, 124 of 4 ms and 4 hitches: the 256th is 2 ms, and
        // the 507th (99 %) the longest ordinary frame, below the hitches.
        EXPECT_DOUBLE_EQ(summary.workP50Seconds, 0.002);
        EXPECT_DOUBLE_EQ(summary.workP99Seconds, 0.004);
    }
}

TEST(FrameTimeReportTest, HitchesAboveOnePercentShowInTheP99) {
    FrameTimeReport report(1.0);
    // 3 of 128 frames (frames 0, 50 and 100) take 30 ms.
    auto workOf = [](int i) { return i % 50 == 0 ? 0.030 : 0.002; };
    std::vector<FrameTimeSummary> summaries = Feed(report, 0.0, kPeriod128, 129, workOf);
    ASSERT_EQ(summaries.size(), 1u);
    EXPECT_EQ(summaries[0].frames, 128);
    EXPECT_DOUBLE_EQ(summaries[0].workP50Seconds, 0.002);
    EXPECT_DOUBLE_EQ(summaries[0].workP99Seconds, 0.030);
}

TEST(FrameTimeReportTest, SlowFramesLowerTheRateOverTheTimeTheySpan) {
    FrameTimeReport report(2.0);
    // 32 frames a second, each working nearly all of its slot.
    std::vector<FrameTimeSummary> summaries =
        Feed(report, 50.0, 1.0 / 32.0, 65, [](int) { return 0.030; });
    ASSERT_EQ(summaries.size(), 1u);
    EXPECT_EQ(summaries[0].frames, 64);
    EXPECT_DOUBLE_EQ(summaries[0].framesPerSecond, 32.0);
    EXPECT_DOUBLE_EQ(summaries[0].workP50Seconds, 0.030);
}

TEST(FrameTimeReportTest, AStallLongerThanTheIntervalClosesItAtOnce) {
    FrameTimeReport report(5.0);
    EXPECT_FALSE(report.AddFrame(10.0, 0.001));
    EXPECT_FALSE(report.AddFrame(10.01, 0.001));
    // A dragged window: the next frame starts 8 s later.
    std::optional<FrameTimeSummary> summary = report.AddFrame(18.01, 0.002);
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->frames, 2);
    EXPECT_NEAR(summary->framesPerSecond, 2 / 8.01, 1e-9);
    // The stalled frame opens the next interval, and its work counts there.
    EXPECT_FALSE(report.AddFrame(20.0, 0.001));
    summary = report.AddFrame(23.5, 0.001);
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->frames, 2);
    EXPECT_NEAR(summary->seconds, 23.5 - 18.01, 1e-9);
    EXPECT_DOUBLE_EQ(summary->workP99Seconds, 0.002);
}

}  // namespace
}  // namespace Platform
