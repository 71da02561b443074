#include "game/entities/splitting_movement.h"

#include <gtest/gtest.h>

#include <string>

#include "game/entities/bounce_behaviour.h"
#include "game/entities/custom_gravity.h"
#include "game/entities/enemy.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "support/bounce_field_fixture.h"

namespace Brolt {
namespace {

using Platform::Vector3;
using Testing::TestBall;

constexpr float kGameStepSeconds = 0.02f;

struct ThrowRow {
    const char* name;
    Vector3 splitDirection;
    float expectedOffsetX;
    Vector3 expectedDirection;
};

class SplitThrowTest : public testing::TestWithParam<ThrowRow> {};

TEST_P(SplitThrowTest, ConstructorPicksTheSideFromTheDirection) {
    const ThrowRow row = GetParam();
    const SplittingMovement half({10.0f, 5.0f, 0.0f}, row.splitDirection, 11.0f);
    EXPECT_FLOAT_EQ(half.spawnOffset, 4.4f);
    EXPECT_FLOAT_EQ(half.spawnPosition.x, 10.0f + row.expectedOffsetX);
    EXPECT_FLOAT_EQ(half.spawnPosition.y, 5.0f);
    EXPECT_EQ(half.direction, row.expectedDirection);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, SplitThrowTest,
    testing::Values(ThrowRow{"Left", {-1.0f, 0.0f, 0.0f}, -4.4f, {-0.5f, 1.0f, 0.0f}},
                    ThrowRow{"AlmostLeft", {-1.0f, 1e-6f, 0.0f}, -4.4f, {-0.5f, 1.0f, 0.0f}},
                    ThrowRow{"Right", {1.0f, 0.0f, 0.0f}, 4.4f, {0.5f, 1.0f, 0.0f}},
                    ThrowRow{"NotQuiteLeft", {-1.0f, 1e-3f, 0.0f}, 4.4f, {0.5f, 1.0f, 0.0f}},
                    ThrowRow{"Zero", {0.0f, 0.0f, 0.0f}, 4.4f, {0.5f, 1.0f, 0.0f}}),
    [](const testing::TestParamInfo<ThrowRow>& caseInfo) {
        return std::string(caseInfo.param.name);
    });

class SplittingMovementTest : public Testing::BounceFieldTest {
protected:
    /// A half of size S launched from `parent`; it starts gliding-like (trigger, no gravity, no
    /// bounce) to show that the throw puts it in flight.
    TestBall Throw(Vector3 parent, Vector3 side) {
        TestBall ball = SpawnBall(EnemyType::S, {0.0f, 0.0f, 0.0f});
        ball.collider->SetIsTrigger(true);
        ball.gravity->SetEnabled(false);
        ball.bounce->SetEnableBounceBehaviour(false);
        ball.enemy->movable = std::make_shared<SplittingMovement>(parent, side, 7.0f);
        ball.enemy->movable->Move(*ball.enemy);
        return ball;
    }
};

TEST_F(SplittingMovementTest, HalvesLeaveTheirParentInASymmetricUpwardV) {
    const Vector3 parent{2.0f, -5.0f, 0.0f};
    TestBall left = Throw(parent, {-1.0f, 0.0f, 0.0f});
    TestBall right = Throw(parent, {1.0f, 0.0f, 0.0f});
    EXPECT_EQ(left.Position(), Vector3(2.0f - 2.8f, -5.0f, 0.0f));
    EXPECT_EQ(right.Position(), Vector3(2.0f + 2.8f, -5.0f, 0.0f));
    for (const TestBall* half : {&left, &right}) {
        EXPECT_FALSE(half->collider->IsTrigger());
        EXPECT_TRUE(half->gravity->Enabled());
        EXPECT_TRUE(half->bounce->EnableBounceBehaviour());
    }
    EXPECT_FALSE(left.bounce->IsBallBouncingTowardsRight());
    EXPECT_TRUE(right.bounce->IsBallBouncingTowardsRight());

    Step(2);
    EXPECT_FLOAT_EQ(left.Velocity().x, -12.5f);
    EXPECT_FLOAT_EQ(right.Velocity().x, 12.5f);
    EXPECT_FLOAT_EQ(left.Velocity().y, 25.0f - kGravity * kGameStepSeconds);
    EXPECT_FLOAT_EQ(right.Velocity().y, left.Velocity().y);
    Step(30);
    EXPECT_NEAR(left.Position().x - parent.x, -(right.Position().x - parent.x), 1e-4f);
    EXPECT_FLOAT_EQ(left.Position().y, right.Position().y);
    EXPECT_GT(left.Position().y, parent.y);
}

TEST_F(SplittingMovementTest, HalfThrownIntoAWallBouncesOffItAtOnce) {
    // The right half starts overlapping the right wall (its centre is kept 1.75 inside).
    TestBall right = Throw({ViewRight() - 2.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
    Step(2);
    ASSERT_EQ(EventsWith("Ball.OnCollisionEnter(Right)").size(), 1u);
    EXPECT_FLOAT_EQ(right.Velocity().x, -6.0f);
    EXPECT_FALSE(right.bounce->IsBallBouncingTowardsRight());
    EXPECT_TRUE(TakeBounceSound());
}

// Regression, found by the simulator: a ball killed while it glided in beyond the left edge
// threw its left half from behind the wall, which pushed it out of the field for good.
TEST_F(SplittingMovementTest, HalfOfABallKilledBeyondTheEdgeStaysInTheField) {
    TestBall left = Throw({ViewLeft() - 3.0f, 5.0f, 0.0f}, {-1.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(left.Position().x, ViewLeft() + 0.25f * 7.0f);
    Step(200);
    EXPECT_GT(left.Position().x, ViewLeft());
    EXPECT_LT(left.Position().x, ViewRight());
    EXPECT_GT(left.Position().y, -40.0f) << "it bounces on the floor instead of falling away";
}

}  // namespace
}  // namespace Brolt
