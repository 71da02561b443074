#include "game/core/time_handler.h"

#include <gtest/gtest.h>

#include "platform/core/time.h"

namespace Brolt {
namespace {

struct SpeedCase {
    const char* name;
    void (*apply)();
    float timeScale;
    float physicsStep;
};

class TimeHandlerTest : public testing::TestWithParam<SpeedCase> {
protected:
    void SetUp() override { Platform::Time::Reset(); }
    void TearDown() override { Platform::Time::Reset(); }
};

TEST_P(TimeHandlerTest, SetsScaleAndPhysicsStepTogether) {
    // Start from a different speed so that each operation has to change both values.
    Platform::Time::SetTimeScale(0.25f);
    Platform::Time::SetFixedDeltaTime(0.5f);
    GetParam().apply();
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), GetParam().timeScale);
    EXPECT_FLOAT_EQ(Platform::Time::FixedDeltaTime(), GetParam().physicsStep);
}

INSTANTIATE_TEST_SUITE_P(Speeds, TimeHandlerTest,
                         testing::Values(SpeedCase{"Slow", TimeHandler::SlowDownTime, 0.5f, 0.01f},
                                         SpeedCase{"Reset", TimeHandler::ResetTime, 1.0f, 0.02f},
                                         SpeedCase{"Pause", TimeHandler::PauseTime, 0.0f, 0.0f}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

int CountPhysicsStepsOverOneRealSecond() {
    int steps = 0;
    for (int frame = 0; frame < 100; ++frame) {
        Platform::Time::BeginFrame(0.01f);
        while (Platform::Time::BeginFixedStepIfDue()) {
            ++steps;
            Platform::Time::EndFixedStep();
        }
    }
    return steps;
}

TEST(TimeHandlerPhysicsTest, PausedTimeRunsNoPhysicsStepAndOtherSpeedsRunFiftyPerSecond) {
    Platform::Time::Reset();
    TimeHandler::PauseTime();
    EXPECT_EQ(CountPhysicsStepsOverOneRealSecond(), 0);
    TimeHandler::ResetTime();
    EXPECT_EQ(CountPhysicsStepsOverOneRealSecond(), 50);
    // Slow motion halves the step with the scale, so the steps per real second stay the same.
    TimeHandler::SlowDownTime();
    EXPECT_EQ(CountPhysicsStepsOverOneRealSecond(), 50);
    Platform::Time::Reset();
}

}  // namespace
}  // namespace Brolt
