#include "game/entities/power_ups.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/enemy_spawner.h"
#include "game/core/gameplay_screen_handler.h"
#include "game/core/locator.h"
#include "game/core/player_pref_manager.h"
#include "game/entities/bounce_behaviour.h"
#include "game/entities/core_upgrades.h"
#include "game/entities/enemy.h"
#include "game/entities/normal_player.h"
#include "game/entities/player.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/remote_config_service.h"
#include "platform/store/player_prefs.h"
#include "platform/store/preference_store.h"
#include "support/fake_remote_config.h"
#include "support/physics_fixture.h"

namespace Brolt {
namespace {

using Testing::FakeRemoteConfig;

/// Physics at one 0.01 s step per frame; the freeze routine acts once per step.
class PowerUpsTest : public Testing::PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        store = Platform::PreferenceStore::OpenInMemory();
        Platform::PlayerPrefs::Install(store.get());
        Platform::RemoteConfigService::Install(&remote);
        Locator::Reset();
        NormalPlayer::ResetStatics();

        Platform::GameObject& shooter = scene->CreateGameObject("Player");
        auto& player = shooter.AddComponent<Player>();
        player.playerSpriteRenderer = &shooter.AddComponent<Platform::SpriteRenderer>();
        Locator::player = player;

        Platform::GameObject& screen = scene->CreateGameObject("GameplayScreen");
        level = &screen.AddComponent<GameplayScreenHandler>();
        level->iceFrost = &screen.CreateChild("IceFrost");
        level->iceFrost->SetActive(false);
        Locator::gameplayScreenHandler = level;

        spawner = &scene->CreateGameObject("EnemySpawner").AddComponent<EnemySpawner>();
        spawner->initialPoolCapacity = 0;
        Locator::enemySpawner = spawner;
    }
    void TearDown() override {
        Locator::Reset();
        NormalPlayer::ResetStatics();
        Platform::RemoteConfigService::Install(nullptr);
        Platform::PlayerPrefs::Install(nullptr);
        PhysicsTest::TearDown();
    }

    PowerUps& CreatePowerUps() {
        powerUps = &scene->CreateGameObject("PowerUps").AddComponent<PowerUps>();
        return *powerUps;
    }

    /// A pooled ball: the parts the freeze reads (body, heading), no gravity of its own.
    Platform::Rigidbody& AddBall(Platform::Vector3 position, Platform::Vector3 velocity, float drag,
                                 bool towardsRight = false) {
        Platform::GameObject& object = scene->CreateGameObject("Enemy");
        object.transform().SetPosition(position);
        auto& ball = object.AddComponent<Enemy>();
        auto& body = object.AddComponent<Platform::Rigidbody>();
        body.SetVelocity(velocity);
        body.SetDrag(drag);
        object.AddComponent<BounceBehaviour>().SetIsBallBouncingTowardsRight(towardsRight);
        spawner->pool.push_back(&ball);
        return body;
    }

    void StepSeconds(float seconds) { Step(static_cast<int64_t>(seconds / kFrameSeconds + 0.5f)); }

    float PlayerAlpha() const { return Locator::player->GetSpriteRenderer()->color.a; }

    FakeRemoteConfig remote;
    std::unique_ptr<Platform::PreferenceStore> store;
    GameplayScreenHandler* level = nullptr;
    EnemySpawner* spawner = nullptr;
    PowerUps* powerUps = nullptr;
};

TEST_F(PowerUpsTest, DurationsAndCoinBlastComeFromTheRecordsWhenCreated) {
    PowerUps& standard = CreatePowerUps();
    EXPECT_FLOAT_EQ(standard.ghostPowerDuration, 20.0f);
    EXPECT_FLOAT_EQ(standard.freezePowerDuration, 10.0f);
    EXPECT_EQ(standard.coinBlastValueBase, 150);
    EXPECT_EQ(standard.coinBlastIncrementValue, 15);

    remote.values["powerup_drop"] = R"({"ghostPowerDuration":3.5,"freezePowerDuration":4})";
    remote.values["coin_blast_powerup"] =
        R"({"coinBlastBaseValue":100,"coinBlastIncrementValue":20})";
    PowerUps& tuned = CreatePowerUps();
    EXPECT_FLOAT_EQ(tuned.ghostPowerDuration, 3.5f);
    EXPECT_FLOAT_EQ(tuned.freezePowerDuration, 4.0f);
    EXPECT_EQ(tuned.coinBlastValueBase, 100);
    EXPECT_EQ(tuned.coinBlastIncrementValue, 20);
}

TEST_F(PowerUpsTest, CoinBlastGrowsWithTheIncomeLevel) {
    PowerUps& power = CreatePowerUps();
    auto& upgrades = scene->CreateGameObject("CoreUpgrades").AddComponent<CoreUpgrades>();
    Locator::coreUpgrades = upgrades;
    struct Case {
        int income;
        int coins;
    };
    // Beyond int's limit the blast stays at the largest balance rather than going negative.
    const Case cases[] = {{0, 150}, {1, 165}, {4, 210}, {20, 450}, {2147483647, 2147483647}};
    for (const Case& each : cases) {
        upgrades.SetIncome(each.income);
        EXPECT_EQ(power.CoinBlastValueFinal(), each.coins) << "income " << each.income;
    }
}

TEST_F(PowerUpsTest, GhostTurnsTheShooterSeeThroughAndSafeForItsDuration) {
    PowerUps& power = CreatePowerUps();
    power.ghostPowerDuration = 2.0f;
    power.ActivateGhostPowerUp();
    EXPECT_FLOAT_EQ(PlayerAlpha(), 0.5f);
    EXPECT_TRUE(NormalPlayer::isPlayerInvincible);
    StepSeconds(1.95f);
    EXPECT_TRUE(NormalPlayer::isPlayerInvincible);
    StepSeconds(0.1f);
    EXPECT_FALSE(NormalPlayer::isPlayerInvincible);
    EXPECT_FLOAT_EQ(PlayerAlpha(), 1.0f);
}

TEST_F(PowerUpsTest, SecondGhostRestartsTheFullDuration) {
    PowerUps& power = CreatePowerUps();
    power.ghostPowerDuration = 2.0f;
    power.ActivateGhostPowerUp();
    StepSeconds(1.5f);
    power.ActivateGhostPowerUp();
    StepSeconds(1.9f);  // 3.4 s after the first
    EXPECT_TRUE(NormalPlayer::isPlayerInvincible);
    EXPECT_FLOAT_EQ(PlayerAlpha(), 0.5f);
    StepSeconds(0.2f);
    EXPECT_FALSE(NormalPlayer::isPlayerInvincible);
    EXPECT_FLOAT_EQ(PlayerAlpha(), 1.0f);
}

TEST_F(PowerUpsTest, DeactivatingGhostEndsItAtOnce) {
    PowerUps& power = CreatePowerUps();
    power.ActivateGhostPowerUp();
    StepSeconds(0.5f);
    power.DeactivateGhostPowerUp();
    EXPECT_FALSE(NormalPlayer::isPlayerInvincible);
    EXPECT_FLOAT_EQ(PlayerAlpha(), 1.0f);
    // The stopped timer does not come back to clear a later invincibility.
    NormalPlayer::isPlayerInvincible = true;
    StepSeconds(25.0f);
    EXPECT_TRUE(NormalPlayer::isPlayerInvincible);
}

TEST_F(PowerUpsTest, FreezeShowsTheFrostForItsDuration) {
    PowerUps& power = CreatePowerUps();
    power.freezePowerDuration = 2.0f;
    power.ActivateFreezePowerUp();
    EXPECT_TRUE(power.freezeActivated);
    EXPECT_TRUE(level->iceFrost->ActiveSelf());
    StepSeconds(1.95f);
    EXPECT_TRUE(power.freezeActivated);
    StepSeconds(0.1f);
    EXPECT_FALSE(power.freezeActivated);
    EXPECT_FALSE(level->iceFrost->ActiveSelf());
}

TEST_F(PowerUpsTest, FreezeCollectedEightSecondsInLastsAnotherFullDuration) {
    PowerUps& power = CreatePowerUps();
    ASSERT_FLOAT_EQ(power.freezePowerDuration, 10.0f);
    power.ActivateFreezePowerUp();
    StepSeconds(8.0f);
    power.ActivateFreezePowerUp();
    StepSeconds(9.9f);
    EXPECT_TRUE(power.freezeActivated);
    EXPECT_TRUE(level->iceFrost->ActiveSelf());
    StepSeconds(0.2f);
    EXPECT_FALSE(power.freezeActivated);
    EXPECT_FALSE(level->iceFrost->ActiveSelf());
}

TEST_F(PowerUpsTest, FreezeSlowsOnlyBallsFallingSteeplyAboveTheLine) {
    struct Case {
        const char* what;
        Platform::Vector3 position;
        Platform::Vector3 velocity;
        float drag;
    };
    const Case cases[] = {
        {"steep fall above the line", {0, 5}, {2, -10}, 20.0f},
        {"on the line", {0, -10}, {2, -10}, 0.0f},
        {"below the line", {0, -20}, {2, -10}, 0.0f},
        {"below the line, rising", {0, -20}, {0, 10}, 0.0f},
        {"straight down", {0, 5}, {0, -10}, 3.0f},
        {"shallow fall", {0, 5}, {10, -5}, 3.0f},
        {"exactly at the edge of steep", {0, 5}, {6, -8}, 3.0f},
        {"rising", {0, 5}, {2, 10}, 3.0f},
        {"at rest", {0, 5}, {0, 0}, 3.0f},
    };
    std::vector<Platform::Rigidbody*> bodies;
    for (const Case& each : cases) bodies.push_back(&AddBall(each.position, each.velocity, 3.0f));
    PowerUps& power = CreatePowerUps();
    power.ActivateFreezePowerUp();
    for (size_t i = 0; i < bodies.size(); ++i) {
        EXPECT_FLOAT_EQ(bodies[i]->Drag(), cases[i].drag) << cases[i].what;
    }
}

TEST_F(PowerUpsTest, FrozenBallIsPushedAlongItsHeadingOncePerStep) {
    Platform::Rigidbody& right = AddBall({-5, 5}, {1, -10}, 0.0f, true);
    Platform::Rigidbody& left = AddBall({5, 5}, {1, -10}, 0.0f, false);
    right.SetMass(2.0f);
    left.SetMass(2.0f);
    CreatePowerUps().ActivateFreezePowerUp();
    Step();
    // One step: (vx +- 50 / mass x 0.01) x (1 - 20 x 0.01).
    EXPECT_NEAR(right.Velocity().x, 1.0f, 1e-3f);
    EXPECT_NEAR(left.Velocity().x, 0.6f, 1e-3f);
    EXPECT_NEAR(right.Velocity().y, -8.0f, 1e-3f);
    Step();
    EXPECT_NEAR(right.Velocity().x, (1.0f + 0.25f) * 0.8f, 1e-3f);
}

TEST_F(PowerUpsTest, FrozenBallGetsItsDragBackBelowTheLine) {
    Platform::Rigidbody& ball = AddBall({0, 5}, {1, -10}, 0.0f);
    CreatePowerUps().ActivateFreezePowerUp();
    ASSERT_FLOAT_EQ(ball.Drag(), 20.0f);
    ball.transform().SetPosition({0, -12});
    Step();
    EXPECT_FLOAT_EQ(ball.Drag(), 0.0f);
}

TEST_F(PowerUpsTest, FreezeEndClearsTheDragOfEveryPooledBall) {
    Platform::Rigidbody& active = AddBall({0, 5}, {1, -10}, 0.0f);
    Platform::Rigidbody& pooled = AddBall({0, 5}, {1, -10}, 0.0f);
    PowerUps& power = CreatePowerUps();
    power.freezePowerDuration = 1.0f;
    power.ActivateFreezePowerUp();
    ASSERT_FLOAT_EQ(pooled.Drag(), 20.0f);
    pooled.gameObject().SetActive(false);  // died while frozen
    StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(active.Drag(), 0.0f);
    EXPECT_FLOAT_EQ(pooled.Drag(), 0.0f);

    // The routine is over: a steep fall keeps whatever drag it is given.
    active.transform().SetPosition({0, 20});
    active.SetVelocity({1, -10});
    active.SetDrag(4.0f);
    Step(3);
    EXPECT_FLOAT_EQ(active.Drag(), 4.0f);
}

TEST_F(PowerUpsTest, BallsInThePoolAreLeftAloneDuringTheFreeze) {
    Platform::Rigidbody& pooled = AddBall({0, 5}, {1, -10}, 2.0f);
    pooled.gameObject().SetActive(false);
    CreatePowerUps().ActivateFreezePowerUp();
    Step(5);
    EXPECT_FLOAT_EQ(pooled.Drag(), 2.0f);
}

TEST_F(PowerUpsTest, DeactivatingFreezeStopsItAtOnce) {
    Platform::Rigidbody& ball = AddBall({0, 5}, {1, -10}, 0.0f);
    PowerUps& power = CreatePowerUps();
    power.ActivateFreezePowerUp();
    Step(3);
    power.DeactivateFreezePowerUp();
    EXPECT_FALSE(power.freezeActivated);
    EXPECT_FALSE(level->iceFrost->ActiveSelf());
    EXPECT_FLOAT_EQ(ball.Drag(), 0.0f);
    ball.transform().SetPosition({0, 20});
    ball.SetVelocity({1, -10});
    Step(3);
    EXPECT_FLOAT_EQ(ball.Drag(), 0.0f);
}

}  // namespace
}  // namespace Brolt
