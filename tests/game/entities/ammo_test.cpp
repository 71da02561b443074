#include "game/entities/ammo.h"

#include <gtest/gtest.h>

#include "framework/base/haptic_feedback_generator.h"
#include "framework/base/ui_feedback.h"
#include "framework/services/prefs.h"
#include "game/core/locator.h"
#include "game/entities/ammo_spawner.h"
#include "game/entities/enemy.h"
#include "game/entities/enemy_object.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "support/player_fixture.h"

namespace Brolt {
namespace {

using Platform::Vector3;

class AmmoTest : public Testing::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        spawner = &MakeAmmoSpawner(2);
        // The hit's pulse goes through the framework's feedback, as in the game scene.
        scene->CreateGameObject("UIFeedback").AddComponent<Ondel::UIFeedback>();
        Step();  // the pool stocks itself in Start
    }

    /// A projectile from the pool, launched as a pattern launches it.
    Ammo& Launch(Vector3 from, Vector3 direction, float speed = 120.0f, int damage = 2) {
        Ammo* ammo = spawner->GetObjectFromPool();
        ammo->Init(from, speed, damage, direction);
        ammo->gameObject().SetActive(true);
        return *ammo;
    }

    bool IsFlying(const Ammo& ammo) const { return ammo.gameObject().ActiveSelf(); }

    AmmoSpawner* spawner = nullptr;
};

TEST_F(AmmoTest, InitPlacesItAndAimsAHundredAndFiftyDirectionsAway) {
    Ammo& ammo = *spawner->GetObjectFromPool();
    ammo.Init({2.0f, -27.0f, -5.0f}, 90.0f, 4, {0.2f, 1.0f, 0.0f});
    EXPECT_EQ(ammo.transform().Position(), Vector3(2.0f, -27.0f, -5.0f));
    EXPECT_NEAR(ammo.targetPosition.x, 32.0f, 1e-4f);
    EXPECT_NEAR(ammo.targetPosition.y, 123.0f, 1e-4f);
    EXPECT_FLOAT_EQ(ammo.targetPosition.z, -5.0f);
    EXPECT_FLOAT_EQ(ammo.speed, 90.0f);
    EXPECT_EQ(ammo.damage, 4);
    EXPECT_EQ(ammo.direction, Vector3()) << "the direction field is never set";
}

TEST_F(AmmoTest, FliesAtItsSpeedAlongItsLineAndStopsAtItsTarget) {
    // A slanted direction: the projectile still covers `speed` per second along its line.
    Ammo& ammo = Launch({0.0f, 0.0f, -5.0f}, {0.6f, 0.8f, 0.0f}, 100.0f);
    const Vector3 start = ammo.transform().Position();
    Step(10);
    const float travelled = Vector3::Distance(start, ammo.transform().Position());
    EXPECT_NEAR(travelled, 100.0f * 10 * kFrameSeconds, 1e-3f);
    const Vector3 heading = (ammo.transform().Position() - start) / travelled;
    EXPECT_NEAR(heading.x, 0.6f, 1e-4f);
    EXPECT_NEAR(heading.y, 0.8f, 1e-4f);

    StepGameSeconds(2.0f);  // 150 units at 100 per second, and then some
    EXPECT_EQ(ammo.transform().Position(), ammo.targetPosition);
    Step(5);
    EXPECT_EQ(ammo.transform().Position(), ammo.targetPosition) << "no overshoot";
    EXPECT_TRUE(IsFlying(ammo)) << "it waits there until disposed of";
}

TEST_F(AmmoTest, MeetsABallBodyOnceWithAMediumPulseAndGoesBackToThePool) {
    EnemyObject& body = MakeBallWithBody("Ball", {0.0f, 0.0f, 0.0f}, 3.5f);
    Enemy& ball = *body.enemy;
    Ammo& ammo = Launch({0.0f, -10.0f, -5.0f}, {0.0f, 1.0f, 0.0f}, 120.0f, 2);
    StepGameSeconds(0.3f);  // through the whole ball and beyond

    EXPECT_FALSE(IsFlying(ammo));
    EXPECT_EQ(ball.currentTagNumber, 98) << "the ball took the projectile's damage once";
    ASSERT_EQ(device.haptics.size(), 1u);
    const Platform::HapticPattern medium =
        Ondel::HapticFeedbackGenerator::PatternOf(Ondel::FeedbackType::MediumImpact);
    ASSERT_EQ(device.haptics[0].steps.size(), medium.steps.size());
    EXPECT_EQ(device.haptics[0].steps[0].amplitude, medium.steps[0].amplitude);
    EXPECT_EQ(spawner->GetObjectFromPool(), &ammo) << "the pool hands it out again";
}

TEST_F(AmmoTest, TwoOverlappingBallsAreHitOnlyOnce) {
    Enemy& front = *MakeBallWithBody("Front", {0.0f, 0.0f, 0.0f}, 3.5f).enemy;
    Enemy& back = *MakeBallWithBody("Back", {0.0f, 1.0f, 0.0f}, 3.5f).enemy;
    Ammo& ammo = Launch({0.0f, -3.0f, -5.0f}, {0.0f, 1.0f, 0.0f});  // already inside both
    StepGameSeconds(0.3f);
    EXPECT_FALSE(IsFlying(ammo));
    EXPECT_EQ((100 - front.currentTagNumber) + (100 - back.currentTagNumber), 2);
    EXPECT_EQ(device.haptics.size(), 1u);
}

TEST_F(AmmoTest, AHitWithVibrationSwitchedOffPlaysNoPulse) {
    Ondel::Prefs::SetIsVibrationEnabled(false);
    Enemy& ball = *MakeBallWithBody("Ball", {0.0f, 0.0f, 0.0f}, 3.5f).enemy;
    Ammo& ammo = Launch({0.0f, -10.0f, -5.0f}, {0.0f, 1.0f, 0.0f}, 120.0f, 2);
    StepGameSeconds(0.3f);
    EXPECT_FALSE(IsFlying(ammo));
    EXPECT_EQ(ball.currentTagNumber, 98) << "the hit itself still lands";
    EXPECT_TRUE(device.haptics.empty());
}

TEST_F(AmmoTest, TheCeilingDisposesOfItWithoutAPulse) {
    MakeCeiling({0.0f, 20.0f, 0.0f});
    Ammo& ammo = Launch({0.0f, 0.0f, -5.0f}, {0.0f, 1.0f, 0.0f});
    StepGameSeconds(0.3f);
    EXPECT_FALSE(IsFlying(ammo));
    EXPECT_TRUE(device.haptics.empty());
}

TEST_F(AmmoTest, ABallsOwnSolidColliderAndOtherObjectsDoNotStopIt) {
    // The ball root's solid collider has no size body above it, and a wall is no target.
    MakeBall("Ball", {0.0f, 10.0f, 0.0f}, 3.5f);
    auto& wall = scene->CreateGameObject("Wall").AddComponent<Platform::BoxCollider>();
    wall.transform().SetPosition({0.0f, 25.0f, 0.0f});
    wall.SetSize({10.0f, 2.0f, 1.0f});
    Ammo& ammo = Launch({0.0f, 0.0f, -5.0f}, {0.0f, 1.0f, 0.0f});
    StepGameSeconds(0.4f);
    EXPECT_TRUE(IsFlying(ammo));
    EXPECT_GT(ammo.transform().Position().y, 40.0f);
}

TEST_F(AmmoTest, ThePoolIsStockedAtSceneStartAndKeepsGrowing) {
    EXPECT_EQ(spawner->pool.size(), 2u);
    for (Ammo* ammo : spawner->pool) EXPECT_FALSE(IsFlying(*ammo));
    Launch({}, {0.0f, 1.0f, 0.0f});
    Launch({}, {0.0f, 1.0f, 0.0f});
    Launch({}, {0.0f, 1.0f, 0.0f});
    EXPECT_EQ(spawner->pool.size(), 3u);
}

}  // namespace
}  // namespace Brolt
