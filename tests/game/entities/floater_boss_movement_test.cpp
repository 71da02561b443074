#include "game/entities/floater_boss_movement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/tween/tween_system.h"
#include "platform/tween/tween_target.h"
#include "support/engine_fixture.h"

namespace Brolt {
namespace {

using Platform::Vector3;

// What the flight runs on: any behaviour; the routine and the tweens belong to its object.
class Floater : public Platform::Behaviour {};

// Penner's eases as the tween library defines them, to predict the positions.
float OutBack(float t) {
    constexpr float s = 1.70158f;
    const float w = t - 1.0f;
    return w * w * ((s + 1.0f) * w + s) + 1.0f;
}
float OutQuad(float t) {
    return 1.0f - (1.0f - t) * (1.0f - t);
}
float InOutQuart(float t) {
    const float u = 2.0f * t;
    if (u < 1.0f) return 0.5f * u * u * u * u;
    const float w = u - 2.0f;
    return -0.5f * (w * w * w * w - 2.0f);
}

// The game's field: a camera 90 units in front of the plane z = 0, vertical FOV 60, a portrait
// window of 540 x 960, and the tween system.
class FloaterBossMovementTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        tweens = std::make_unique<Platform::TweenSystem>();
        scene = &LoadTestScene();
        Platform::GameObject& cameraObject = scene->CreateGameObject("Main Camera");
        cameraObject.transform().SetPosition({0.0f, 0.0f, -90.0f});
        camera = &cameraObject.AddComponent<Platform::Camera>();
        camera->fieldOfView = 60.0f;
        Platform::GameObject& bossObject = scene->CreateGameObject("Boss");
        bossObject.transform().SetLocalScale({20.0f, 20.0f, 20.0f});
        boss = &bossObject.AddComponent<Floater>();
        movement = std::make_shared<FloaterBossMovement>();
        xLeft = camera->ScreenToWorldPoint({0.0f, 0.0f, 90.0f}).x;
        xRight =
            camera->ScreenToWorldPoint({static_cast<float>(Platform::Screen::Width()), 0.0f, 90.0f})
                .x;
    }
    void TearDown() override {
        Platform::Time::SetTimeScale(1.0f);
        movement.reset();
        tweens.reset();
        EngineTest::TearDown();
    }

    void StartFlight() {
        movement->Move(*boss);
        startTime = Platform::Time::GameTime();
    }
    /// Runs frames until `seconds` of game time have passed since the flight started.
    void RunUntil(double seconds) {
        while (Platform::Time::GameTime() - startTime < seconds - 1e-6) Step();
    }
    Vector3 Position() const { return boss->transform().Position(); }
    bool IsTweening() const {
        return Platform::TweenSystem::IsTweening(Platform::TweenTarget::Of(boss->transform()));
    }

    std::unique_ptr<Platform::TweenSystem> tweens;
    Platform::Scene* scene = nullptr;
    Platform::Camera* camera = nullptr;
    Floater* boss = nullptr;
    std::shared_ptr<FloaterBossMovement> movement;
    double startTime = 0.0;
    float xLeft = 0.0f;
    float xRight = 0.0f;
};

TEST_F(FloaterBossMovementTest, TheViewEdgesAreThoseOfThePortraitField) {
    // 90 × tan 30° × 540 / 960: an independent check on the edges the expectations use.
    const float halfWidth = 90.0f * std::tan(30.0f * 3.14159265f / 180.0f) * 540.0f / 960.0f;
    EXPECT_NEAR(xRight, halfWidth, 0.01f);
    EXPECT_NEAR(xLeft, -halfWidth, 0.01f);
}

struct TurningRow {
    float scale;
    float inset;  // from each side edge
};

TEST_F(FloaterBossMovementTest, TurningPointsKeepTheWholeBossOnScreen) {
    for (const TurningRow row :
         {TurningRow{20.0f, 10.0f}, TurningRow{10.0f, 5.0f}, TurningRow{7.0f, 3.5f}}) {
        SCOPED_TRACE("scale " + std::to_string(row.scale));
        boss->transform().SetLocalScale({row.scale, row.scale, row.scale});
        movement->Move(*boss);
        EXPECT_NEAR(movement->xLeftPoint, xLeft + row.inset, 1e-4f);
        EXPECT_NEAR(movement->xRightPoint, xRight - row.inset, 1e-4f);
    }
}

struct KeyPoint {
    double seconds;  // since the flight started
    float x;
    float y;
    float tolerance;
};

/// `seconds` on the time base of the flight's `step`-th move. Each wait counts from the end of
/// the frame it began in, so move n starts n frames of 0.01 s after the sum of its waits.
double AtStep(int step, double seconds) {
    return seconds + 0.01 * step;
}

TEST_F(FloaterBossMovementTest, DropsInDriftsLeftThenSwingsBetweenTheTurningPoints) {
    const float left = xLeft + 10.0f;
    const float right = xRight - 10.0f;
    const float span = right - left;
    StartFlight();
    EXPECT_EQ(Position(), Vector3(0.0f, 55.0f, 0.0f)) << "placed 30 above the hover line at once";

    const std::vector<KeyPoint> keyPoints = {
        // The drop, OutBack over 0.3 s: it overshoots below the hover line, then settles.
        {0.15, 0.0f, 55.0f - 30.0f * OutBack(0.5f), 0.05f},
        {0.30, 0.0f, 25.0f, 1e-3f},
        {0.99, 0.0f, 25.0f, 1e-3f},
        // To the left point over 1.5 s with the default ease (OutQuad), from 1 s.
        {AtStep(1, 1.375), OutQuad(0.25f) * left, 25.0f, 0.4f},
        {AtStep(1, 2.6), left, 25.0f, 1e-3f},
        // The first swing, InOutQuart over 3 s, from 2.5 s.
        {AtStep(2, 3.25), left + InOutQuart(0.25f) * span, 25.0f, 0.25f},
        {AtStep(2, 4.0), 0.0f, 25.0f, 1.2f},
        // Arrived with a second to rest, then back over 3 s and rest again.
        {AtStep(2, 5.6), right, 25.0f, 1e-3f},
        {AtStep(2, 6.45), right, 25.0f, 1e-3f},
        {AtStep(3, 8.0), 0.0f, 25.0f, 1.2f},
        {AtStep(3, 9.6), left, 25.0f, 1e-3f},
        {AtStep(3, 10.45), left, 25.0f, 1e-3f},
        // And so on, every 4 s.
        {AtStep(4, 13.6), right, 25.0f, 1e-3f},
        {AtStep(5, 17.6), left, 25.0f, 1e-3f},
    };
    for (const KeyPoint& point : keyPoints) {
        RunUntil(point.seconds);
        SCOPED_TRACE("at " + std::to_string(point.seconds) + " s");
        EXPECT_NEAR(Position().x, point.x, point.tolerance);
        EXPECT_NEAR(Position().y, point.y, point.tolerance);
        EXPECT_EQ(Position().z, 0.0f);
    }
    EXPECT_TRUE(boss->IsRoutineRunning(movement->movementCor));
}

// Waits and tweens both run on game time, so slow motion stretches the flight without
// putting the swings out of step with their rests.
TEST_F(FloaterBossMovementTest, HalfTimeScaleFliesAtHalfSpeed) {
    Platform::Time::SetTimeScale(0.5f);
    StartFlight();
    Step(260);  // 2.6 s of real time, 1.3 s of flight
    EXPECT_LT(Position().x, -1.0f);
    EXPECT_GT(Position().x, xLeft + 10.0f + 1.0f) << "still drifting to the left point";
    Step(260);
    EXPECT_NEAR(Position().x, xLeft + 10.0f, 1e-3f);
    Step(600);  // 5.6 s of flight
    EXPECT_NEAR(Position().x, xRight - 10.0f, 1e-3f);
}

TEST_F(FloaterBossMovementTest, StopMoveFreezesTheBossMidSwing) {
    StartFlight();
    RunUntil(3.5);
    ASSERT_TRUE(IsTweening());
    movement->StopMove(*boss);
    const Vector3 stoppedAt = Position();
    EXPECT_FALSE(IsTweening());
    EXPECT_FALSE(boss->IsRoutineRunning(movement->movementCor));
    RunUntil(12.0);
    EXPECT_EQ(Position(), stoppedAt);
}

TEST_F(FloaterBossMovementTest, MoveAgainRestartsTheDropIn) {
    StartFlight();
    RunUntil(3.5);
    StartFlight();
    EXPECT_EQ(Position(), Vector3(0.0f, 55.0f, 0.0f));
    RunUntil(2.6);
    // One flight only: a leftover swing would have pulled the boss off the left point.
    EXPECT_NEAR(Position().x, xLeft + 10.0f, 1e-3f);
    RunUntil(5.6);
    EXPECT_NEAR(Position().x, xRight - 10.0f, 1e-3f);
}

TEST_F(FloaterBossMovementTest, TheFlightKeepsItsStrategyAliveUntilItEnds) {
    std::weak_ptr<FloaterBossMovement> watch = movement;
    StartFlight();
    const Platform::RoutineId flight = movement->movementCor;
    movement.reset();  // the boss's movable replaced: the running flight still holds it
    EXPECT_FALSE(watch.expired());
    RunUntil(2.6);
    EXPECT_NEAR(Position().x, xLeft + 10.0f, 1e-3f);
    boss->StopCoroutine(flight);
    EXPECT_TRUE(watch.expired());
}

TEST_F(FloaterBossMovementTest, ABossDestroyedMidSwingTakesItsTweensWithIt) {
    StartFlight();
    RunUntil(3.5);
    ASSERT_GT(Platform::TweenSystem::TotalActiveTweens(), 0);
    Platform::Destroy(boss->gameObject());
    Step(2);
    EXPECT_EQ(Platform::TweenSystem::TotalActiveTweens(), 0);
    EXPECT_EQ(movement.use_count(), 1) << "the ended flight let go of its strategy";
}

TEST_F(FloaterBossMovementTest, WithoutACameraTheBossStaysWhereItIs) {
    camera->gameObject().SetActive(false);
    boss->transform().SetPosition({3.0f, 4.0f, 0.0f});
    StartFlight();
    EXPECT_EQ(TakeProblems().size(), 1u);
    Step(50);
    EXPECT_EQ(Position(), Vector3(3.0f, 4.0f, 0.0f));
    EXPECT_FALSE(IsTweening());
}

}  // namespace
}  // namespace Brolt
