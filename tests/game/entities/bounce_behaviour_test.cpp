#include "game/entities/bounce_behaviour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/core/fx_main.h"
#include "game/core/locator.h"
#include "game/core/time_handler.h"
#include "game/core/vfx_spawner.h"
#include "game/entities/enemy.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "support/bounce_field_fixture.h"

namespace Brolt {
namespace {

using Direction = BounceBehaviour::Direction;
using Platform::Vector3;
using Testing::TestBall;

constexpr Vector3 kCameraRest{0.0f, 0.0f, -90.0f};

class BounceBehaviourTest : public Testing::BounceFieldTest {
protected:
    /// Runs frames until `done` holds after one; false if it never does within `maxFrames`.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 1000) {
        for (int i = 0; i < maxFrames; ++i) {
            Step();
            if (done()) return true;
        }
        return false;
    }
    bool Touched(const std::string& borderName) const {
        return !EventsWith("Ball.OnCollisionEnter(" + borderName + ")").empty();
    }
    Vector3 CameraPosition() const { return camera->transform().Position(); }

    /// An effect pool whose holders have only the bounce dust, registered with the Locator. Its
    /// start-up prewarm is over when this returns.
    void InstallDustPool() {
        Locator::fxMainTemplate = [](Platform::GameObject& root) {
            auto& holder = root.AddComponent<FXMain>();
            Platform::GameObject& dust = root.CreateChild("dust");
            auto& system = dust.AddComponent<Platform::ParticleSystem>();
            dust.SetActive(false);
            holder.FXObjects.push_back({"dust", &system});
        };
        vfx = &scene->CreateGameObject("VFXSpawner").AddComponent<VFXSpawner>();
        vfx->initialPoolCapacity = 2;
        Locator::vfxSpawner = vfx;
        Step(110);
    }
    /// The dust effects playing now.
    std::vector<Platform::ParticleSystem*> PlayingDust() const {
        std::vector<Platform::ParticleSystem*> playing;
        for (FXMain* holder : vfx->pool) {
            if (holder->gameObject().ActiveSelf() && holder->fxObject.name == "dust") {
                playing.push_back(holder->fxObject.particleEffect);
            }
        }
        return playing;
    }

    VFXSpawner* vfx = nullptr;
};

std::string TypeName(EnemyType type) {
    static const char* const kNames[] = {"XL", "L", "M", "S", "PowerUp"};
    return kNames[static_cast<int>(type)];
}

struct FloorRow {
    EnemyType type;
    float sidewaysSpeed;
    float upwardSpeed;
};

class BounceFloorTest : public BounceBehaviourTest, public testing::WithParamInterface<FloorRow> {};

TEST_P(BounceFloorTest, SetsTheTypesSpeedsAndRisesToTheTypesApex) {
    const FloorRow row = GetParam();
    TestBall ball = SpawnBall(row.type, {0.0f, 0.0f, 0.0f});
    ball.body->SetVelocity({3.0f, 0.0f, 0.0f});
    ASSERT_TRUE(StepUntil([&] { return Touched("Floor"); }));

    // The response of the engine is replaced, whatever height the ball fell from.
    EXPECT_FLOAT_EQ(ball.Velocity().x, row.sidewaysSpeed);
    EXPECT_FLOAT_EQ(ball.Velocity().y, row.upwardSpeed);
    EXPECT_TRUE(ball.bounce->IsBallBouncingTowardsRight());
    EXPECT_LE(std::fabs(ball.body->AngularVelocity()), 1.0f);
    const float bounceY = ball.Position().y;

    float apexY = bounceY;
    ASSERT_TRUE(StepUntil([&] {
        apexY = std::max(apexY, ball.Position().y);
        return ball.Velocity().y < 0.0f;
    }));
    const float expectedRise = row.upwardSpeed * row.upwardSpeed / (2.0f * kGravity);
    EXPECT_NEAR(apexY - bounceY, expectedRise, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    EveryType, BounceFloorTest,
    testing::Values(FloorRow{EnemyType::XL, 10.0f, 75.0f}, FloorRow{EnemyType::L, 8.0f, 70.0f},
                    FloorRow{EnemyType::M, 7.0f, 65.0f}, FloorRow{EnemyType::S, 6.0f, 60.0f},
                    FloorRow{EnemyType::PowerUp, 10.0f, 80.0f}),
    [](const testing::TestParamInfo<FloorRow>& caseInfo) { return TypeName(caseInfo.param.type); });

TEST_F(BounceBehaviourTest, BallFallingStraightDownLeavesTheFloorToTheLeft) {
    TestBall ball = SpawnBall(EnemyType::M, {0.0f, 0.0f, 0.0f});
    ASSERT_TRUE(StepUntil([&] { return Touched("Floor"); }));
    ASSERT_EQ(ball.recorder->velocityInEnter.x, 0.0f);
    EXPECT_FLOAT_EQ(ball.Velocity().x, -7.0f);
    EXPECT_FALSE(ball.bounce->IsBallBouncingTowardsRight());
}

struct HeadingRow {
    const char* name;
    Direction border;
    float incomingX;
    float expectedX;
    bool isTowardsRight;
};

class BounceHeadingTest : public BounceBehaviourTest,
                          public testing::WithParamInterface<HeadingRow> {};

TEST_P(BounceHeadingTest, SidewaysSpeedAndHeadingFollowTheBorder) {
    const HeadingRow row = GetParam();
    TestBall ball = SpawnBall(EnemyType::S, {0.0f, 0.0f, 0.0f});
    ball.bounce->SetIsBallBouncingTowardsRight(!row.isTowardsRight);
    ball.body->SetVelocity({row.incomingX, -12.0f, 0.0f});
    Platform::Vector2 force;
    ball.bounce->UpdateBallForceForTheDirection(row.border, force);
    EXPECT_FLOAT_EQ(force.x, row.expectedX);
    EXPECT_FLOAT_EQ(force.y, row.border == Direction::eBottom ? 60.0f : -12.0f);
    EXPECT_EQ(ball.bounce->IsBallBouncingTowardsRight(), row.isTowardsRight);
}

INSTANTIATE_TEST_SUITE_P(
    Borders, BounceHeadingTest,
    testing::Values(HeadingRow{"LeftWallSendsRight", Direction::eLeft, -20.0f, 6.0f, true},
                    HeadingRow{"LeftWallEvenWhenAlreadyRight", Direction::eLeft, 3.0f, 6.0f, true},
                    HeadingRow{"RightWallSendsLeft", Direction::eRight, 20.0f, -6.0f, false},
                    HeadingRow{"FloorKeepsARightHeading", Direction::eBottom, 0.5f, 6.0f, true},
                    HeadingRow{"FloorKeepsALeftHeading", Direction::eBottom, -0.5f, -6.0f, false},
                    HeadingRow{"FloorWithZeroGoesLeft", Direction::eBottom, 0.0f, -6.0f, false},
                    HeadingRow{"FloorWithNegativeZeroGoesLeft", Direction::eBottom, -0.0f, -6.0f,
                               false}),
    [](const testing::TestParamInfo<HeadingRow>& caseInfo) {
        return std::string(caseInfo.param.name);
    });

struct WallRow {
    const char* wall;
    float startOffset;  // from the wall's inner face, inwards
    float incomingX;
    float expectedX;
    bool isTowardsRight;
};

class BounceWallTest : public BounceBehaviourTest, public testing::WithParamInterface<WallRow> {};

TEST_P(BounceWallTest, SetsTheSidewaysSpeedAndKeepsTheVerticalSpeed) {
    const WallRow row = GetParam();
    const bool isRight = std::string(row.wall) == "Right";
    const float x = isRight ? ViewRight() - row.startOffset : ViewLeft() + row.startOffset;
    TestBall ball = SpawnBall(EnemyType::L, {x, 10.0f, 0.0f});
    ball.body->SetVelocity({row.incomingX, 20.0f, 0.0f});
    ASSERT_TRUE(StepUntil([&] { return Touched(row.wall); }, 100));

    EXPECT_FLOAT_EQ(ball.Velocity().x, row.expectedX);
    // Only the vertical speed the engine left stays; the wall does not add a jump.
    EXPECT_FLOAT_EQ(ball.Velocity().y, ball.recorder->velocityInEnter.y);
    EXPECT_EQ(ball.bounce->IsBallBouncingTowardsRight(), row.isTowardsRight);
    EXPECT_TRUE(TakeBounceSound());
    EXPECT_EQ(CameraPosition(), kCameraRest);
}

INSTANTIATE_TEST_SUITE_P(SideWalls, BounceWallTest,
                         testing::Values(WallRow{"Right", 9.0f, 40.0f, -8.0f, false},
                                         WallRow{"Left", 9.0f, -40.0f, 8.0f, true}),
                         [](const testing::TestParamInfo<WallRow>& caseInfo) {
                             return std::string(caseInfo.param.wall);
                         });

struct SpinRow {
    const char* name;
    float spin;
    float expected;
};

class BounceSpinClampTest : public BounceBehaviourTest,
                            public testing::WithParamInterface<SpinRow> {};

TEST_P(BounceSpinClampTest, BounceCutsSpinBackToTheLimit) {
    const SpinRow row = GetParam();
    TestBall ball = SpawnBall(EnemyType::S, {0.0f, 0.0f, 0.0f});
    ball.body->SetAngularVelocity(row.spin);
    Platform::Vector2 force;
    ball.bounce->UpdateBallForceForTheDirection(Direction::eBottom, force);
    EXPECT_FLOAT_EQ(ball.body->AngularVelocity(), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Spins, BounceSpinClampTest,
                         testing::Values(SpinRow{"FastClockwise", -7.5f, -1.0f},
                                         SpinRow{"FastCounterClockwise", 7.5f, 1.0f},
                                         SpinRow{"AtTheLowerLimit", -1.0f, -1.0f},
                                         SpinRow{"AtTheUpperLimit", 1.0f, 1.0f},
                                         SpinRow{"Slow", 0.4f, 0.4f}),
                         [](const testing::TestParamInfo<SpinRow>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

TEST_F(BounceBehaviourTest, FloorBouncePunchesTheCameraAndComesBackToRest) {
    TestBall ball = SpawnBall(EnemyType::XL, {0.0f, -10.0f, 0.0f});
    ASSERT_TRUE(StepUntil([&] { return Touched("Floor"); }));
    EXPECT_TRUE(TakeBounceSound());
    Step(2);
    // The first jolt goes along (p, -p) with p = 1 for an XL ball.
    const Vector3 displaced = CameraPosition() - kCameraRest;
    EXPECT_GT(displaced.x, 0.0f);
    EXPECT_FLOAT_EQ(displaced.y, -displaced.x);
    EXPECT_LE(displaced.x, 1.0f);
    Step(25);
    EXPECT_EQ(CameraPosition(), kCameraRest);
    (void)ball;
}

TEST_F(BounceBehaviourTest, PunchDuringAPunchFinishesTheFirstSoTheCameraDoesNotDrift) {
    TestBall ball = SpawnBall(EnemyType::XL, {0.0f, 0.0f, 0.0f});
    for (int i = 0; i < 3; ++i) {
        ball.bounce->ShakePosition(Direction::eBottom);
        Step(3);
        ASSERT_NE(CameraPosition(), kCameraRest);
    }
    Step(25);
    EXPECT_EQ(CameraPosition(), kCameraRest);
}

TEST_F(BounceBehaviourTest, FloorBounceRaisesDustOnTheFloorBelowTheBall) {
    InstallDustPool();
    TestBall ball = SpawnBall(EnemyType::L, {-6.0f, 0.0f, 0.0f});
    ball.body->SetVelocity({4.0f, 0.0f, 0.0f});
    ASSERT_TRUE(StepUntil([&] { return Touched("Floor"); }));
    const std::vector<Platform::ParticleSystem*> dust = PlayingDust();
    ASSERT_EQ(dust.size(), 1u);
    // The floor's nearest point to the ball's centre: under the ball, on the floor's top.
    const Vector3 at = dust[0]->transform().Position();
    EXPECT_NEAR(at.x, ball.Position().x, 1e-4f);
    EXPECT_NEAR(at.y, kFloorTopY, 1e-4f);
    EXPECT_NEAR(at.z, 0.0f, 1e-4f);
    EXPECT_EQ(dust[0]->transform().LocalScale(), Vector3(2.5f, 2.5f, 2.5f));
}

TEST_F(BounceBehaviourTest, WallBounceMakesASoundButNoDust) {
    InstallDustPool();
    TestBall ball = SpawnBall(EnemyType::S, {ViewLeft() + 6.0f, 0.0f, 0.0f});
    ball.body->SetVelocity({-30.0f, 0.0f, 0.0f});
    ASSERT_TRUE(StepUntil([&] { return Touched("Left"); }, 100));
    EXPECT_TRUE(TakeBounceSound());
    EXPECT_TRUE(PlayingDust().empty());
}

TEST_F(BounceBehaviourTest, WallsDoNotPunchTheCamera) {
    TestBall ball = SpawnBall(EnemyType::XL, {0.0f, 0.0f, 0.0f});
    ball.bounce->ShakePosition(Direction::eLeft);
    ball.bounce->ShakePosition(Direction::eRight);
    Step(3);
    EXPECT_EQ(CameraPosition(), kCameraRest);
}

struct IgnoredRow {
    const char* name;
    const char* objectName;
    bool isInBorders;
    bool isBounceOn;
};

class BounceIgnoredContactTest : public BounceBehaviourTest,
                                 public testing::WithParamInterface<IgnoredRow> {};

TEST_P(BounceIgnoredContactTest, LeavesTheEnginesResponseAlone) {
    const IgnoredRow row = GetParam();
    // A ledge half way down, so the ball meets it before the real floor.
    Platform::GameObject& ledge = scene->CreateGameObject(row.objectName);
    ledge.transform().SetPosition({0.0f, -10.0f, 0.0f});
    auto& box = ledge.AddComponent<Platform::BoxCollider>();
    box.SetSize({30.0f, 2.0f, 1.0f});
    if (row.isInBorders) Locator::borders.push_back(box);

    TestBall ball = SpawnBall(EnemyType::S, {0.0f, 5.0f, 0.0f});
    ball.bounce->SetEnableBounceBehaviour(row.isBounceOn);
    ball.body->SetVelocity({2.0f, 0.0f, 0.0f});
    ASSERT_TRUE(StepUntil([&] { return Touched(row.objectName); }, 200));
    EXPECT_EQ(ball.Velocity(), ball.recorder->velocityInEnter);
    EXPECT_LT(ball.Velocity().y, 10.0f);
    EXPECT_FALSE(TakeBounceSound());
    EXPECT_EQ(CameraPosition(), kCameraRest);
}

INSTANTIATE_TEST_SUITE_P(
    Contacts, BounceIgnoredContactTest,
    testing::Values(IgnoredRow{"FloorNamedBoxThatIsNoBorder", "Floor", false, true},
                    IgnoredRow{"BorderWithAnotherName", "Crate", true, true},
                    IgnoredRow{"BorderWhileBounceIsOff", "Floor", true, false}),
    [](const testing::TestParamInfo<IgnoredRow>& caseInfo) {
        return std::string(caseInfo.param.name);
    });

TEST_F(BounceBehaviourTest, DidWeHitBorderNamesTheThreeBordersOnly) {
    TestBall ball = SpawnBall(EnemyType::S, {0.0f, 0.0f, 0.0f});
    Direction direction = Direction::eTop;
    EXPECT_TRUE(ball.bounce->DidWeHitBorder(leftWall->transform(), direction));
    EXPECT_EQ(direction, Direction::eLeft);
    EXPECT_TRUE(ball.bounce->DidWeHitBorder(rightWall->transform(), direction));
    EXPECT_EQ(direction, Direction::eRight);
    EXPECT_TRUE(ball.bounce->DidWeHitBorder(floor->transform(), direction));
    EXPECT_EQ(direction, Direction::eBottom);
    EXPECT_FALSE(ball.bounce->DidWeHitBorder(camera->transform(), direction));
    EXPECT_EQ(direction, Direction::eNone);
}

TEST_F(BounceBehaviourTest, TableGettersFollowTheActiveType) {
    TestBall ball = SpawnBall(EnemyType::L, {0.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(ball.bounce->GetXVelocity(), 8.0f);
    EXPECT_FLOAT_EQ(ball.bounce->GetBounceForce(), 70.0f);
    EXPECT_EQ(ball.bounce->GetShakePunch(), Vector3(0.8f, -0.8f, 0.0f));
    EXPECT_EQ(ball.bounce->GetDustScale(), Vector3(2.5f, 2.5f, 2.5f));
    ball.enemy->activeEnemyType = EnemyType::PowerUp;
    EXPECT_FLOAT_EQ(ball.bounce->GetBounceForce(), 80.0f);
    EXPECT_EQ(ball.bounce->GetShakePunch(), Vector3(1.0f, -1.0f, 0.0f));
}

// Box2D cuts any body's travel to 2 units per step (100 units/s at the 0.02 s step). The fastest
// ball is a power-up ball: 80 up from the floor, and back down from its apex. In free flight every
// step must change the vertical speed by exactly one step of gravity.
TEST_F(BounceBehaviourTest, FastestBallIsNeverSlowedByTheStepLimit) {
    TestBall ball = SpawnBall(EnemyType::PowerUp, {0.0f, 25.0f, 0.0f});
    float worstSpeed = 0.0f;
    float previousY = ball.Velocity().y;
    int floorTouches = 0;
    for (int frame = 0; frame < 800; ++frame) {
        Step();
        worstSpeed = std::max(worstSpeed, ball.Velocity().Magnitude());
        const size_t touches = EventsWith("OnCollisionEnter").size();
        const float y = ball.Velocity().y;
        if (touches == static_cast<size_t>(floorTouches) && y != previousY) {
            ASSERT_NEAR(previousY - y, kGravity * 0.02f, 1e-3f) << "frame " << frame;
        }
        floorTouches = static_cast<int>(touches);
        previousY = y;
    }
    EXPECT_GE(EventsWith("OnCollisionEnter(Floor)").size(), 2u);
    EXPECT_GT(worstSpeed, 80.0f);
    EXPECT_LT(worstSpeed, 100.0f);
    RecordProperty("worstSpeed", std::to_string(worstSpeed));
}

TEST_F(BounceBehaviourTest, HalfSpeedTakesTwiceTheFramesToTheSameApex) {
    auto framesToApex = [this](float& rise) {
        TestBall ball = SpawnBall(EnemyType::S, {0.0f, -20.0f, 0.0f});
        if (!StepUntil([&] { return Touched("Floor"); })) return -1;
        const float bounceY = ball.Position().y;
        int frames = 0;
        float apexY = bounceY;
        StepUntil([&] {
            ++frames;
            apexY = std::max(apexY, ball.Position().y);
            return ball.Velocity().y < 0.0f;
        });
        rise = apexY - bounceY;
        Platform::Destroy(*ball.object);
        events.clear();
        Step();
        return frames;
    };
    float normalRise = 0.0f;
    const int normalFrames = framesToApex(normalRise);
    TimeHandler::SlowDownTime();
    float slowRise = 0.0f;
    const int slowFrames = framesToApex(slowRise);
    ASSERT_GT(normalFrames, 0);
    EXPECT_NEAR(slowFrames, 2 * normalFrames, 2);
    EXPECT_NEAR(slowRise, normalRise, 0.5f);
}

}  // namespace
}  // namespace Brolt
