#include "platform/core/time.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "support/engine_fixture.h"

namespace Platform {
namespace {

using Testing::Probe;

// Counts the fixed steps of each frame and keeps what the clocks read in the hooks.
class TimeTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        TheEngine().Scenes().RegisterScene(kTestSceneName, [this](Scene& scene) {
            probe = &scene.CreateGameObject("Clock").AddComponent<Probe>(events, "Clock");
            probe->onFixedUpdate = [this](Probe&) {
                stepsThisFrame += 1;
                EXPECT_TRUE(Time::IsInFixedStep());
                EXPECT_EQ(Time::DeltaTime(), Time::FixedDeltaTime());
                EXPECT_EQ(Time::GameTime(), Time::FixedTime());
            };
            probe->onUpdate = [this](Probe&) {
                EXPECT_FALSE(Time::IsInFixedStep());
                EXPECT_LE(Time::FixedTime(), Time::GameTime() + 1e-6);
                stepsPerFrame.push_back(stepsThisFrame);
                stepsThisFrame = 0;
                deltaInUpdate = Time::DeltaTime();
            };
        });
        TheEngine().Scenes().LoadScene(kTestSceneName);
    }

    void Frames(int count, float seconds) {
        for (int i = 0; i < count; ++i) TheEngine().RunFrame(seconds);
    }

    Probe* probe = nullptr;
    int stepsThisFrame = 0;
    std::vector<int> stepsPerFrame;
    float deltaInUpdate = -1.0f;
};

struct StepCase {
    float frameSeconds;
    float fixedStep;
    std::vector<int> stepsPerFrame;
};

TEST_F(TimeTest, FixedStepsRunAsOftenAsGameTimeCoversThem) {
    const StepCase cases[] = {
        {0.01f, 0.02f, {0, 1, 0, 1, 0, 1}},
        {0.01f, 0.01f, {1, 1, 1, 1}},
        {0.01f, 0.005f, {2, 2, 2, 2}},
        {0.03f, 0.02f, {1, 2, 1, 2}},
        {0.01f, 0.0f, {0, 0, 0, 0}},
        // A long frame counts as the maximum delta (1/3 s) only.
        {0.5f, 0.02f, {16, 17, 17}},
    };
    for (const StepCase& c : cases) {
        Engine::Shutdown();
        stepsPerFrame.clear();
        SetUp();
        Time::SetFixedDeltaTime(c.fixedStep);
        Frames(static_cast<int>(c.stepsPerFrame.size()), c.frameSeconds);
        EXPECT_EQ(stepsPerFrame, c.stepsPerFrame)
            << c.frameSeconds << " s frames, " << c.fixedStep << " s step";
    }
}

TEST_F(TimeTest, FrameCountStartsAtOneAndClocksStartAtZero) {
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_EQ(Time::GameTime(), 0.0);
    Frames(1, 0.01f);

    EXPECT_EQ(Time::FrameCount(), 1);
    EXPECT_FLOAT_EQ(static_cast<float>(Time::GameTime()), 0.01f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.01f);
}

TEST_F(TimeTest, HalfTimeScaleHalvesGameTimeButNotRealTime) {
    Time::SetTimeScale(0.5f);
    Frames(100, 0.01f);

    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.005f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.01f);
    EXPECT_NEAR(Time::GameTime(), 0.5, 1e-6);
    EXPECT_NEAR(Time::UnscaledTime(), 1.0, 1e-6);
    // 0.02 s steps of game time: one every four frames.
    int steps = 0;
    for (int count : stepsPerFrame) steps += count;
    EXPECT_EQ(steps, 25);
}

TEST_F(TimeTest, TimeScaleZeroFreezesGameTimeAndFixedStepsButNotUpdate) {
    Frames(2, 0.01f);
    double frozenAt = Time::GameTime();
    Time::SetTimeScale(0.0f);
    stepsPerFrame.clear();
    Frames(50, 0.01f);

    EXPECT_EQ(Time::GameTime(), frozenAt);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_EQ(stepsPerFrame, std::vector<int>(50, 0)) << "Update goes on, fixed steps do not";
    EXPECT_NEAR(Time::UnscaledTime(), 0.52, 1e-6);
}

TEST_F(TimeTest, TimeScaleChangeShapesTheNextFrame) {
    Frames(1, 0.01f);
    float deltaInLateUpdate = -1.0f;
    probe->onUpdate = [](Probe&) { Time::SetTimeScale(2.0f); };
    probe->onLateUpdate = [&deltaInLateUpdate](Probe&) { deltaInLateUpdate = Time::DeltaTime(); };
    Frames(1, 0.01f);
    EXPECT_FLOAT_EQ(deltaInLateUpdate, 0.01f);

    probe->onUpdate = nullptr;
    Frames(1, 0.01f);
    EXPECT_FLOAT_EQ(deltaInLateUpdate, 0.02f);
}

TEST_F(TimeTest, NegativeTimeScaleIsIgnored) {
    Time::SetTimeScale(0.5f);
    Time::SetTimeScale(-1.0f);

    EXPECT_EQ(Time::TimeScale(), 0.5f);
}

TEST_F(TimeTest, MaximumDeltaTimeCapsGameTimeOfALongFrame) {
    Frames(1, 1.0f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.0f);
    EXPECT_NEAR(Time::UnscaledTime(), 1.0, 1e-6);

    Time::SetMaximumDeltaTime(0.1f);
    Frames(1, 1.0f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.1f);

    // Never below one fixed step.
    Time::SetMaximumDeltaTime(0.001f);
    Frames(1, 1.0f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), Time::FixedDeltaTime());
}

TEST_F(TimeTest, StoppedFixedStepLeavesNoBacklogOfSteps) {
    Time::SetFixedDeltaTime(0.0f);
    Frames(100, 0.01f);
    Time::SetFixedDeltaTime(0.02f);
    stepsPerFrame.clear();
    Frames(4, 0.01f);

    // Physics that was stopped does not catch up on the stopped second all at once.
    EXPECT_EQ(stepsPerFrame, (std::vector<int>{0, 1, 0, 1}));
}

TEST_F(TimeTest, SmoothDeltaTimeFollowsAChangeOfFrameTimeWithoutOvershoot) {
    Frames(30, 0.01f);
    EXPECT_NEAR(Time::SmoothDeltaTime(), 0.01f, 1e-6);

    float previous = Time::SmoothDeltaTime();
    for (int i = 0; i < 60; ++i) {
        Frames(1, 0.02f);
        EXPECT_GE(Time::SmoothDeltaTime(), previous);
        EXPECT_LE(Time::SmoothDeltaTime(), 0.02f + 1e-7f);
        previous = Time::SmoothDeltaTime();
    }
    EXPECT_NEAR(Time::SmoothDeltaTime(), 0.02f, 1e-4);

    Time::SetTimeScale(0.5f);
    Frames(60, 0.02f);
    EXPECT_NEAR(Time::SmoothDeltaTime(), 0.01f, 1e-4) << "scaled like DeltaTime";
}

TEST_F(TimeTest, UnscaledDeltaTimeInAFixedStepIsTheStepInRealTime) {
    Time::SetTimeScale(0.5f);
    float unscaledInStep = 0.0f;
    Frames(1, 0.01f);
    probe->onFixedUpdate = [&unscaledInStep](Probe&) {
        unscaledInStep = Time::UnscaledDeltaTime();
    };
    Frames(8, 0.01f);

    EXPECT_FLOAT_EQ(unscaledInStep, 0.04f);
}

}  // namespace
}  // namespace Platform
