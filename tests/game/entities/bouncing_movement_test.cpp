#include "game/entities/bouncing_movement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "game/core/time_handler.h"
#include "game/entities/bounce_behaviour.h"
#include "game/entities/custom_gravity.h"
#include "game/entities/enemy.h"
#include "game/entities/splitting_movement.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "support/bounce_field_fixture.h"
#include "support/case_name.h"

namespace Brolt {
namespace {

using Platform::Vector3;
using Testing::TestBall;

constexpr float kGlideStepPerFrame = 25.0f * 0.01f;
constexpr float kGameStepSeconds = 0.02f;

class BouncingMovementTest : public Testing::BounceFieldTest {
protected:
    /// A ball given a fresh strategy, as a launch does, and set moving.
    std::shared_ptr<BouncingMovement> Launch(TestBall& ball) {
        auto movement = std::make_shared<BouncingMovement>();
        ball.enemy->movable = movement;
        movement->Move(*ball.enemy);
        return movement;
    }
    /// Reseeds until the next launch enters from the wanted side.
    void SeedForSide(bool fromLeft) {
        for (uint64_t seed = 1;; ++seed) {
            Platform::Random::InitState(seed);
            Platform::Random::Range(0, 3);  // the entry height comes first
            const bool isLeft = Platform::Random::Range(0, 10) % 2 != 0;
            if (isLeft == fromLeft) {
                Platform::Random::InitState(seed);
                return;
            }
        }
    }
    static bool IsGliding(const TestBall& ball) {
        return ball.collider->IsTrigger() && !ball.gravity->Enabled() &&
               !ball.bounce->EnableBounceBehaviour();
    }
    static bool IsInFlight(const TestBall& ball) {
        return !ball.collider->IsTrigger() && ball.gravity->Enabled() &&
               ball.bounce->EnableBounceBehaviour();
    }
};

class GlideEntryEdgesTest : public BouncingMovementTest,
                            public testing::WithParamInterface<EnemyType> {};

TEST_P(GlideEntryEdgesTest, PairsLieHalfASizeOutsideAndInsideEachEdge) {
    TestBall ball = SpawnBall(GetParam(), {0.0f, 0.0f, 0.0f});
    const float half = SizeOf(GetParam()) * 0.5f;
    auto movement = Launch(ball);
    EXPECT_FLOAT_EQ(movement->xMinSpawnOffset, ViewRight() + half);
    EXPECT_FLOAT_EQ(movement->xMinEndPosOffset, ViewRight() - half);
    EXPECT_FLOAT_EQ(movement->xMaxSpawnOffset, ViewLeft() - half);
    EXPECT_FLOAT_EQ(movement->xMaxEndPosOffset, ViewLeft() + half);
}

constexpr const char* kSizeNames[] = {"XL", "L", "M", "S"};

INSTANTIATE_TEST_SUITE_P(Sizes, GlideEntryEdgesTest,
                         testing::Values(EnemyType::XL, EnemyType::L, EnemyType::M, EnemyType::S),
                         Testing::CaseNameFrom([](EnemyType type) { return kSizeNames[static_cast<int>(type)]; }));

TEST_F(BouncingMovementTest, EntriesUseBothSidesAndEveryHeightFromBeyondTheEdge) {
    std::set<std::pair<bool, float>> seen;
    for (int launch = 0; launch < 40; ++launch) {
        TestBall ball = SpawnBall(EnemyType::M, {0.0f, 0.0f, 0.0f});
        Launch(ball);
        // The glide's first step runs inside Move, so the ball is one frame in already.
        const bool isFromLeft = ball.Position().x < 0.0f;
        const float expectedX = isFromLeft ? ViewLeft() - 5.5f + kGlideStepPerFrame
                                           : ViewRight() + 5.5f - kGlideStepPerFrame;
        EXPECT_NEAR(ball.Position().x, expectedX, 1e-4f);
        EXPECT_EQ(ball.Position().z, 0.0f);
        seen.insert({isFromLeft, ball.Position().y});
        Platform::Destroy(*ball.object);
        Step();
    }
    const std::set<std::pair<bool, float>> every = {{false, 8.0f}, {false, 15.0f}, {false, 25.0f},
                                                    {true, 8.0f},  {true, 15.0f},  {true, 25.0f}};
    EXPECT_EQ(seen, every);
}

TEST_F(BouncingMovementTest, GlidePassesThroughTheWallAtASteadyPaceWithoutPhysics) {
    SeedForSide(false);
    TestBall ball = SpawnBall(EnemyType::XL, {0.0f, 0.0f, 0.0f});
    ball.body->SetVelocity({3.0f, -20.0f, 0.0f});
    ball.body->SetAngularVelocity(4.0f);
    Launch(ball);
    EXPECT_EQ(ball.Velocity(), Vector3::Zero());
    EXPECT_EQ(ball.body->AngularVelocity(), 0.0f);
    const float y = ball.Position().y;
    for (int frame = 0; frame < 60; ++frame) {
        const float before = ball.Position().x;
        Step();
        ASSERT_TRUE(IsGliding(ball)) << "frame " << frame;
        EXPECT_NEAR(before - ball.Position().x, kGlideStepPerFrame, 1e-4f);
        EXPECT_EQ(ball.Position().y, y);
    }
    // Half of the XL ball still overlaps the wall, which only sees a trigger.
    EXPECT_EQ(EventsWith("Ball.OnTriggerEnter(Right)").size(), 1u);
    EXPECT_TRUE(EventsWith("OnCollisionEnter").empty());
    EXPECT_EQ(ball.Velocity(), Vector3::Zero());
}

struct SideRow {
    const char* name;
    bool isFromLeft;
    float launchX;
};

class GlideEndTest : public BouncingMovementTest, public testing::WithParamInterface<SideRow> {};

TEST_P(GlideEndTest, EndsHalfASizeInsideAndIsLaunchedIntoTheField) {
    const SideRow row = GetParam();
    SeedForSide(row.isFromLeft);
    TestBall ball = SpawnBall(EnemyType::S, {0.0f, 0.0f, 0.0f});
    auto movement = Launch(ball);
    const float endX = row.isFromLeft ? ViewLeft() + 3.5f : ViewRight() - 3.5f;
    int frames = 0;
    while (IsGliding(ball) && frames < 100) {
        Step();
        ++frames;
    }
    ASSERT_TRUE(IsInFlight(ball));
    // 7 units at 0.25 per frame, the first step made at launch; the routine sees its arrival one
    // frame after the last step.
    EXPECT_EQ(frames, 28);
    EXPECT_NEAR(ball.Position().x, endX, 1e-4f);
    EXPECT_EQ(ball.Position().y, movement->yPos);
    EXPECT_EQ(ball.bounce->IsBallBouncingTowardsRight(), row.isFromLeft);
    EXPECT_FALSE(ball.enemy->IsRoutineRunning(movement->movementCor));

    // The impulse shows after the next physics step, with one step of gravity.
    Step(2);
    EXPECT_FLOAT_EQ(ball.Velocity().x, row.launchX);
    EXPECT_FLOAT_EQ(ball.Velocity().y, -2.0f - kGravity * kGameStepSeconds);
    // Ending next to the wall is no bounce.
    EXPECT_TRUE(EventsWith("OnCollisionEnter").empty());
    EXPECT_FALSE(TakeBounceSound());
}

INSTANTIATE_TEST_SUITE_P(Sides, GlideEndTest,
                         testing::Values(SideRow{"FromTheRight", false, -10.0f},
                                         SideRow{"FromTheLeft", true, 10.0f}),
                         [](const testing::TestParamInfo<SideRow>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

TEST_F(BouncingMovementTest, StopMoveDuringTheGlideLeavesTheBallFallingNormally) {
    TestBall ball = SpawnBall(EnemyType::L, {0.0f, 0.0f, 0.0f});
    auto movement = Launch(ball);
    Step(5);
    ASSERT_TRUE(IsGliding(ball));
    movement->StopMove(*ball.enemy);
    EXPECT_TRUE(IsInFlight(ball));
    EXPECT_FALSE(ball.enemy->IsRoutineRunning(movement->movementCor));
    const Vector3 stoppedAt = ball.Position();
    Step(30);
    EXPECT_TRUE(IsInFlight(ball));
    EXPECT_LT(ball.Position().y, stoppedAt.y - 1.0f);
}

TEST_F(BouncingMovementTest, MoveDuringAGlideStartsOneFreshGlide) {
    TestBall ball = SpawnBall(EnemyType::S, {0.0f, 0.0f, 0.0f});
    auto movement = Launch(ball);
    Step(10);
    movement->Move(*ball.enemy);
    const bool isFromLeft = ball.Position().x < 0.0f;
    EXPECT_NEAR(std::fabs(ball.Position().x),
                (isFromLeft ? -ViewLeft() : ViewRight()) + 3.5f - kGlideStepPerFrame, 1e-4f);
    const float before = ball.Position().x;
    Step();
    EXPECT_NEAR(std::fabs(ball.Position().x - before), kGlideStepPerFrame, 1e-4f);
    EXPECT_TRUE(IsGliding(ball));
}

TEST_F(BouncingMovementTest, GlideOutlivesTheReplacementOfTheBallsStrategy) {
    TestBall ball = SpawnBall(EnemyType::S, {0.0f, 0.0f, 0.0f});
    std::weak_ptr<BouncingMovement> glide = Launch(ball);
    ball.enemy->movable =
        std::make_shared<SplittingMovement>(Vector3::Zero(), Vector3{1.0f, 0.0f, 0.0f}, 7.0f);
    ASSERT_FALSE(glide.expired());
    Step(40);
    EXPECT_TRUE(IsInFlight(ball));
    EXPECT_TRUE(glide.expired());
}

TEST_F(BouncingMovementTest, HalfSpeedHalvesTheGlidePerFrame) {
    TimeHandler::SlowDownTime();
    Step();  // the first frame at the new scale
    TestBall ball = SpawnBall(EnemyType::M, {0.0f, 0.0f, 0.0f});
    Launch(ball);
    const float before = ball.Position().x;
    Step(10);
    EXPECT_NEAR(std::fabs(ball.Position().x - before), 10.0f * kGlideStepPerFrame * 0.5f, 1e-4f);
}

TEST_F(BouncingMovementTest, WithoutACameraTheBallDoesNotEnter) {
    camera->SetEnabled(false);
    TestBall ball = SpawnBall(EnemyType::S, {1.0f, 2.0f, 0.0f});
    auto movement = Launch(ball);
    EXPECT_EQ(TakeProblems().size(), 1u);
    EXPECT_EQ(ball.Position(), Vector3(1.0f, 2.0f, 0.0f));
    EXPECT_TRUE(IsInFlight(ball));
    EXPECT_FALSE(ball.enemy->IsRoutineRunning(movement->movementCor));
}

}  // namespace
}  // namespace Brolt
