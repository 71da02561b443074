#include "game/entities/custom_gravity.h"

#include <gtest/gtest.h>

#include <sstream>

#include "game/core/time_handler.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "support/bounce_field_fixture.h"
#include "support/case_name.h"

namespace Brolt {
namespace {

using Platform::Vector3;
using Testing::TestBall;

class CustomGravityTest : public Testing::BounceFieldTest {
protected:
    // 1 s of game time at the normal speed: 100 frames, 50 physics steps.
    static constexpr int kOneSecondOfFrames = 100;
};

TEST_F(CustomGravityTest, ReplacesTheEnginesGravityWithItsOwn) {
    world->SetGravity({0.0f, -100.0f, 0.0f});
    TestBall ball = SpawnBall(EnemyType::S, {0.0f, 20.0f, 0.0f});
    EXPECT_FALSE(ball.body->UseGravity());
    Step(kOneSecondOfFrames);
    EXPECT_NEAR(ball.Velocity().y, -kGravity, 1e-3f);
}

struct MassRow {
    float mass;
    float gravityScale;
    float expectedSpeedAfterOneSecond;
};

class GravityMassTest : public CustomGravityTest, public testing::WithParamInterface<MassRow> {};

TEST_P(GravityMassTest, AcceleratesByGlobalGravityTimesScaleWhateverTheMass) {
    const MassRow row = GetParam();
    TestBall ball = SpawnBall(EnemyType::S, {0.0f, 20.0f, 0.0f});
    ball.body->SetMass(row.mass);
    ball.gravity->gravityScale = row.gravityScale;
    Step(kOneSecondOfFrames);
    EXPECT_NEAR(ball.Velocity().y, -row.expectedSpeedAfterOneSecond, 1e-3f);
    EXPECT_EQ(ball.Velocity().x, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Bodies, GravityMassTest,
                         testing::Values(MassRow{1.0f, 5.0f, 49.05f}, MassRow{8.0f, 5.0f, 49.05f},
                                         MassRow{1.0f, 2.0f, 19.62f}),
                         Testing::CaseNameFrom([](const MassRow& row) {
                             std::ostringstream text;
                             text << "mass " << row.mass << " scale " << row.gravityScale;
                             return text.str();
                         }));

TEST_F(CustomGravityTest, DisabledGravityLeavesTheBallFloating) {
    TestBall ball = SpawnBall(EnemyType::S, {0.0f, 20.0f, 0.0f});
    ball.gravity->SetEnabled(false);
    Step(kOneSecondOfFrames);
    EXPECT_EQ(ball.Velocity(), Vector3::Zero());
    EXPECT_EQ(ball.Position().y, 20.0f);
    ball.gravity->SetEnabled(true);
    Step(kOneSecondOfFrames);
    EXPECT_NEAR(ball.Velocity().y, -kGravity, 1e-3f);
}

TEST_F(CustomGravityTest, HalfSpeedHalvesTheFallPerRealSecond) {
    TimeHandler::SlowDownTime();
    Step();  // the new scale shapes the next frame
    TestBall ball = SpawnBall(EnemyType::S, {0.0f, 20.0f, 0.0f});
    Step(kOneSecondOfFrames);
    EXPECT_NEAR(ball.Velocity().y, -kGravity * 0.5f, 1e-3f);
}

}  // namespace
}  // namespace Brolt
