#include "game/entities/normal_player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/services/currency/currency_manager.h"
#include "framework/services/profile/game_user_profile.h"
#include "game/core/game_coins.h"
#include "game/core/gameplay_screen_handler.h"
#include "game/core/locator.h"
#include "game/core/player_pref_manager.h"
#include "game/entities/ammo.h"
#include "game/entities/ammo_spawner.h"
#include "game/entities/core_upgrades.h"
#include "game/entities/currency.h"
#include "game/entities/enemy.h"
#include "game/entities/game_layers.h"
#include "game/entities/player_weapon_normal.h"
#include "game/entities/power_ups.h"
#include "game/entities/weapon.h"
#include "game/screens/game_over_screen_handler.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"
#include "support/player_fixture.h"

namespace Brolt {
namespace {

using Platform::Vector3;

constexpr Vector3 kResetPosition{0.0f, -31.0f, -5.0f};
// The reset row projected on the ball plane: where a ball touches the shooter.
constexpr Vector3 kOnTheShooter{0.0f, -31.0f, 0.0f};
constexpr Vector3 kFarAway{25.0f, 20.0f, 0.0f};

class NormalPlayerTest : public Testing::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        spawner = &MakeAmmoSpawner();
        player = &MakePlayer();
        touchToken =
            Player::OnScreenTouched.Add([this](bool touched) { touches.push_back(touched); });
        Step();
    }

    void TearDown() override {
        Player::OnScreenTouched.Remove(touchToken);
        PlayerTest::TearDown();
    }

    /// Skips the first-run tutorial delay.
    void MarkTutorialShown() { PlayerPrefManager::SetInt(PlayerPrefManager::TUTORIAL_SHOWN, 1); }

    size_t ProjectilesInFlight() const { return spawner->GetActiveObjectsList().size(); }
    bool IsFiring() const {
        auto* weapon = static_cast<PlayerWeaponNormal*>(player->weapon);
        return weapon->IsRoutineRunning(weapon->cor);
    }
    bool IsColliderOn() const { return player->playerCollider->Enabled(); }
    float X() const { return player->transform().Position().x; }

    /// Places `ball` (a dynamic body) at `position` before the next physics step.
    static void MoveBall(Enemy& ball, Vector3 position) { ball.transform().SetPosition(position); }

    Currency& MakePickup(CurrencyType type, int value) {
        auto& pickup = scene->CreateGameObject("Pickup").AddComponent<Currency>();
        pickup.currencyType = type;
        pickup.value = value;
        return pickup;
    }

    AmmoSpawner* spawner = nullptr;
    NormalPlayer* player = nullptr;
    std::vector<bool> touches;
    Platform::Event<bool>::Token touchToken = 0;
};

TEST_F(NormalPlayerTest, InitPlayerStartsTheLevelInSlowMotionAtTheResetPosition) {
    player->transform().SetLocalPosition({12.0f, 3.0f, 1.0f});
    player->playerCollider->SetEnabled(false);
    NormalPlayer::isPlayerPaused = true;
    player->InitPlayer();

    EXPECT_EQ(player->transform().LocalPosition(), kResetPosition);
    ASSERT_NE(player->movable, nullptr);
    EXPECT_TRUE(player->timeSlowed);
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 0.5f);
    EXPECT_FLOAT_EQ(Platform::Time::FixedDeltaTime(), 0.01f);
    EXPECT_FALSE(NormalPlayer::isPlayerPaused);
    EXPECT_EQ(player->health, 1);
    EXPECT_EQ(player->currentHealth, 1);
    EXPECT_FALSE(player->healthSlider->gameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(player->healthSlider->FillAmount(), 1.0f);
    EXPECT_EQ(player->weapon->fireRate, 8) << "the weapon was initialised";
    EXPECT_TRUE(IsColliderOn());
    const Vector3 screen = camera->WorldToScreenPoint(kResetPosition);
    EXPECT_FLOAT_EQ(player->cameraDistance.y, screen.y);
    EXPECT_FLOAT_EQ(player->cameraDistance.z, 85.0f);
    EXPECT_TRUE(player->IsRoutineRunning(player->cor));
}

TEST_F(NormalPlayerTest, HoldingMovesFiresAtFullSpeedAndReleasingStopsInSlowMotion) {
    MarkTutorialShown();
    GameplayScreenHandler& level = MakeLevelController();
    player->InitPlayer();
    Step(3);
    EXPECT_FALSE(level.firstTouchDown);
    EXPECT_EQ(ProjectilesInFlight(), 0u) << "no firing before the first touch";

    Touch(450.0f);
    Step();
    EXPECT_TRUE(level.firstTouchDown);
    EXPECT_FALSE(player->timeSlowed);
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Platform::Time::FixedDeltaTime(), 0.02f);
    EXPECT_TRUE(IsFiring());
    EXPECT_GT(ProjectilesInFlight(), 0u);
    const float afterOneFrame = X();
    EXPECT_GT(afterOneFrame, 0.0f);
    Step(30);
    EXPECT_GT(X(), afterOneFrame) << "it keeps following the finger";
    EXPECT_NEAR(player->transform().Position().y, kResetPosition.y, 1e-3f);
    EXPECT_EQ(touches, std::vector<bool>(31, true)) << "one true per frame held";

    Release();
    Step();
    EXPECT_TRUE(player->timeSlowed);
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 0.5f);
    EXPECT_FLOAT_EQ(Platform::Time::FixedDeltaTime(), 0.01f);
    EXPECT_FALSE(IsFiring());
    ASSERT_EQ(touches.size(), 32u);
    EXPECT_FALSE(touches.back());
    const float released = X();
    Step(10);
    EXPECT_EQ(X(), released);
    EXPECT_EQ(touches.size(), 32u) << "nothing is raised while the finger is up";
}

TEST_F(NormalPlayerTest, ATouchWhilePausedNeitherMovesNorFires) {
    MarkTutorialShown();
    GameplayScreenHandler& level = MakeLevelController();
    player->InitPlayer();
    NormalPlayer::isPlayerPaused = true;
    Touch(450.0f);
    Step(20);
    EXPECT_EQ(player->transform().LocalPosition(), kResetPosition);
    EXPECT_EQ(ProjectilesInFlight(), 0u);
    EXPECT_FALSE(IsFiring());
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 0.5f);
    EXPECT_FALSE(level.firstTouchDown);
    EXPECT_TRUE(touches.empty());

    NormalPlayer::isPlayerPaused = false;  // the popup closes with the finger still down
    Step();
    EXPECT_TRUE(IsFiring());
}

// Regression: a finger lifted while the pause popup was open was never seen, so the weapon
// went on firing at full speed with nobody touching the screen.
TEST_F(NormalPlayerTest, AReleaseDuringThePauseIsTakenWhenPlayResumes) {
    MarkTutorialShown();
    MakeLevelController();
    player->InitPlayer();
    Touch(450.0f);
    Step(3);
    ASSERT_TRUE(IsFiring());
    NormalPlayer::isPlayerPaused = true;
    Release();
    Step(5);
    NormalPlayer::isPlayerPaused = false;
    Step();
    EXPECT_FALSE(IsFiring());
    EXPECT_TRUE(player->timeSlowed);
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 0.5f);
    ASSERT_FALSE(touches.empty());
    EXPECT_FALSE(touches.back());
}

TEST_F(NormalPlayerTest, BeforeTheTutorialWasEverShownTheFirstRunWaitsOneSecond) {
    player->InitPlayer();
    Touch(450.0f);
    StepGameSeconds(0.9f);
    EXPECT_EQ(ProjectilesInFlight(), 0u);
    EXPECT_EQ(player->transform().LocalPosition(), kResetPosition);
    StepGameSeconds(0.2f);
    EXPECT_TRUE(IsFiring());

    // A later level starts a new input routine with no wait.
    player->DisablePlayer();
    player->InitPlayer();
    EXPECT_TRUE(IsFiring()) << "the held finger fires in the level's first frame";
}

TEST_F(NormalPlayerTest, ABallContactKillsTheShooterAndFailsTheLevel) {
    MarkTutorialShown();
    MakeLevelController();
    player->InitPlayer();
    Enemy& ball = MakeBall("Ball", kFarAway, 3.5f);
    Step(3);
    EXPECT_EQ(player->currentHealth, 1);

    MoveBall(ball, kOnTheShooter);
    StepGameSeconds(0.05f);
    EXPECT_EQ(player->currentHealth, 0);
    EXPECT_FLOAT_EQ(player->healthSlider->FillAmount(), 0.0f);
    EXPECT_TRUE(player->animator->GetTrigger("HAND_DEAD"));
    // What the level controller's LevelFailed does to the shooter.
    EXPECT_TRUE(NormalPlayer::isPlayerPaused);
    EXPECT_FALSE(IsColliderOn());
    EXPECT_FALSE(player->IsRoutineRunning(player->cor));
}

TEST_F(NormalPlayerTest, ABallContactWhileInvincibleDoesNothing) {
    MarkTutorialShown();
    player->InitPlayer();
    NormalPlayer::isPlayerInvincible = true;  // the ghost power-up
    MakeBall("Ball", kOnTheShooter, 3.5f);
    StepGameSeconds(0.5f);
    EXPECT_EQ(player->currentHealth, 1);
    EXPECT_FALSE(player->animator->GetTrigger("HAND_DEAD"));
    EXPECT_TRUE(IsColliderOn());
}

TEST_F(NormalPlayerTest, AContactThatBeginsInsideTheReviveWindowIsHarmlessEvenIfItStays) {
    MarkTutorialShown();
    MakeLevelController();
    player->InitPlayer();
    player->PlayDead();
    player->DisablePlayer();
    NormalPlayer::isPlayerPaused = true;

    player->RevivePlayer();
    EXPECT_FALSE(player->animator->GetTrigger("HAND_DEAD"));
    EXPECT_TRUE(player->animator->GetTrigger("HAND_IDLE"));
    EXPECT_TRUE(NormalPlayer::isPlayerInvincible);
    EXPECT_TRUE(IsColliderOn());

    Enemy& ball = MakeBall("Ball", kFarAway, 3.5f);
    StepGameSeconds(1.0f);
    MoveBall(ball, kOnTheShooter);  // and it stays there
    int hiddenFrames = 0;
    for (int frame = 0; Platform::Time::TimeScale() > 0.0f && frame < 2000; ++frame) {
        Step();
        if (!player->playerSpriteRenderer->isVisible) ++hiddenFrames;
        if (!NormalPlayer::isPlayerInvincible) break;
    }
    EXPECT_FALSE(NormalPlayer::isPlayerInvincible);
    EXPECT_GT(hiddenFrames, 100) << "the shooter blinks while invincible";
    EXPECT_TRUE(player->playerSpriteRenderer->isVisible);
    StepGameSeconds(2.0f);
    EXPECT_EQ(player->currentHealth, 1);
    EXPECT_FALSE(NormalPlayer::isPlayerPaused);
}

TEST_F(NormalPlayerTest, AContactThatBeginsAfterTheReviveWindowKills) {
    MarkTutorialShown();
    MakeLevelController();
    player->InitPlayer();
    player->RevivePlayer();
    Enemy& ball = MakeBall("Ball", kFarAway, 3.5f);
    StepGameSeconds(5.1f);
    ASSERT_FALSE(NormalPlayer::isPlayerInvincible);
    MoveBall(ball, kOnTheShooter);
    StepGameSeconds(0.05f);
    EXPECT_EQ(player->currentHealth, 0);
    EXPECT_TRUE(NormalPlayer::isPlayerPaused);
}

TEST_F(NormalPlayerTest, ASecondReviveInsideTheWindowRestartsItAndEndsTheBlinking) {
    MarkTutorialShown();
    player->RevivePlayer();
    StepGameSeconds(3.0f);
    player->RevivePlayer();
    StepGameSeconds(3.0f);
    EXPECT_TRUE(NormalPlayer::isPlayerInvincible) << "five seconds from the second revive";
    StepGameSeconds(2.1f);
    EXPECT_FALSE(NormalPlayer::isPlayerInvincible);
    int hiddenFrames = 0;
    for (int frame = 0; frame < 100; ++frame) {
        Step();
        if (!player->playerSpriteRenderer->isVisible) ++hiddenFrames;
    }
    EXPECT_EQ(hiddenFrames, 0);
}

struct PickupCase {
    const char* name;
    CurrencyType type;
    int value;
    int coins;
    int cups;
    int gems;
    int coinCollected;
    int gemCollected;
    int cupEvents;
};

// Balances before every case: 10 coins, 2 cups, 4 gems; 3 coins collected in this run.
const PickupCase kPickups[] = {
    {"coin", CurrencyType::coin, 5, 15, 2, 4, 8, 0, 0},
    {"cup", CurrencyType::cup, 1, 10, 3, 4, 3, 0, 1},
    {"gem", CurrencyType::gem, 1, 10, 2, 5, 3, 5, 0},
    {"heart", CurrencyType::heart, 1, 10, 2, 4, 3, 0, 0},
};

TEST_F(NormalPlayerTest, EachPickupChangesExactlyItsOwnBalancesAtOnce) {
    int cupEvents = 0;
    auto token = player->CupCollected.Add([&cupEvents] { ++cupEvents; });
    for (const PickupCase& pickup : kPickups) {
        SCOPED_TRACE(pickup.name);
        PlayerPrefManager::SetInt(PlayerPrefManager::PLAYER_COINS, 10);
        PlayerPrefManager::SetInt(PlayerPrefManager::PLAYER_CUPS, 2);
        PlayerPrefManager::SetInt(PlayerPrefManager::PLAYER_GEMS, 4);
        NormalPlayer::coinCollected = 3;
        NormalPlayer::gemCollected = 0;
        cupEvents = 0;
        player->UpdatePlayerCurrency(MakePickup(pickup.type, pickup.value));
        EXPECT_EQ(PlayerPrefManager::GetInt(PlayerPrefManager::PLAYER_COINS), pickup.coins);
        EXPECT_EQ(PlayerPrefManager::GetInt(PlayerPrefManager::PLAYER_CUPS), pickup.cups);
        EXPECT_EQ(PlayerPrefManager::GetInt(PlayerPrefManager::PLAYER_GEMS), pickup.gems);
        EXPECT_EQ(NormalPlayer::coinCollected, pickup.coinCollected);
        EXPECT_EQ(NormalPlayer::gemCollected, pickup.gemCollected);
        EXPECT_EQ(cupEvents, pickup.cupEvents);
    }
    player->CupCollected.Remove(token);
}

// A balance edited to near int's limit once wrapped negative at the next pick-up.
TEST_F(NormalPlayerTest, BalancesAtIntsLimitStayThere) {
    PlayerPrefManager::SetInt(PlayerPrefManager::PLAYER_COINS, 2147483640);
    PlayerPrefManager::SetInt(PlayerPrefManager::PLAYER_GEMS, 2147483647);
    player->UpdatePlayerCurrency(MakePickup(CurrencyType::coin, 100));
    player->UpdatePlayerCurrency(MakePickup(CurrencyType::gem, 1));
    EXPECT_EQ(PlayerPrefManager::GetInt(PlayerPrefManager::PLAYER_COINS), 2147483647);
    EXPECT_EQ(PlayerPrefManager::GetInt(PlayerPrefManager::PLAYER_GEMS), 2147483647);
    EXPECT_EQ(NormalPlayer::gemCollected, 2147483647);
}

TEST_F(NormalPlayerTest, ACoinBlastPaysItsValueWithoutCountingAsCollected) {
    auto& upgrades = scene->CreateGameObject("CoreUpgrades").AddComponent<CoreUpgrades>();
    Locator::coreUpgrades = upgrades;
    upgrades.SetIncome(2);
    PlayerPrefManager::SetInt(PlayerPrefManager::PLAYER_COINS, 10);
    auto& powerUps = scene->CreateGameObject("PowerUps").AddComponent<PowerUps>();
    Locator::powerUps = powerUps;
    NormalPlayer::coinCollected = 3;
    player->UpdatePlayerCurrency(MakePickup(CurrencyType::coinblastpower, 1));
    // 150 base plus 15 per income level, with the built-in configuration.
    EXPECT_EQ(PlayerPrefManager::GetInt(PlayerPrefManager::PLAYER_COINS), 10 + 180);
    EXPECT_EQ(Ondel::GameUserProfile::Coins(), 10 + 180);
    EXPECT_EQ(NormalPlayer::coinCollected, 3);
}

// A grant through the wallet once lived in the profile alone, and the next pick-up's copy of
// the game's coins wiped it.
TEST_F(NormalPlayerTest, AWalletGrantReachesTheGameAndSurvivesTheNextPickup) {
    Ondel::GameUserProfile::Reset();
    PlayerPrefManager::SetInt(PlayerPrefManager::PLAYER_COINS, 10);
    GameCoins::InstallInWallet();
    EXPECT_EQ(Ondel::CurrencyManager::GetCurrentGemsBalance(), 10);

    Ondel::CurrencyManager::AddCoins(50);
    EXPECT_EQ(PlayerPrefManager::GetInt(PlayerPrefManager::PLAYER_COINS), 60);
    player->UpdatePlayerCurrency(MakePickup(CurrencyType::coin, 5));
    EXPECT_EQ(PlayerPrefManager::GetInt(PlayerPrefManager::PLAYER_COINS), 65);
    EXPECT_EQ(Ondel::GameUserProfile::Coins(), 65);

    EXPECT_TRUE(Ondel::CurrencyManager::DeductGems(15));
    player->UpdatePlayerCurrency(MakePickup(CurrencyType::coin, 5));
    EXPECT_EQ(PlayerPrefManager::GetInt(PlayerPrefManager::PLAYER_COINS), 55);
    EXPECT_EQ(Ondel::GameUserProfile::Coins(), 55);

    Ondel::CurrencyManager::InstallGameBalance(nullptr);
    Ondel::GameUserProfile::Reset();
}

TEST_F(NormalPlayerTest, GhostAndFreezePickupsStartTheirPowerUps) {
    auto& powerUps = scene->CreateGameObject("PowerUps").AddComponent<PowerUps>();
    Locator::powerUps = powerUps;
    player->UpdatePlayerCurrency(MakePickup(CurrencyType::ghostpower, 1));
    EXPECT_TRUE(NormalPlayer::isPlayerInvincible);
    player->UpdatePlayerCurrency(MakePickup(CurrencyType::freezepower, 1));
    EXPECT_TRUE(powerUps.freezeActivated);

    // The shooter's end switches both off again.
    player->DisablePlayer();
    EXPECT_FALSE(NormalPlayer::isPlayerInvincible);
    EXPECT_FALSE(powerUps.freezeActivated);
}

TEST_F(NormalPlayerTest, TouchingACoinCollectsItWithItsSound) {
    MakeAudioManager();
    player->InitPlayer();
    auto build = [](Platform::GameObject& root) {
        root.transform().SetPosition(kOnTheShooter);
        auto& pickup = root.AddComponent<Currency>();
        pickup.rb = &root.AddComponent<Platform::Rigidbody>();
        pickup.rb->SetUseGravity(false);
        auto& sphere = root.AddComponent<Platform::SphereCollider>();
        sphere.SetLayer(GameLayers::Currency);
        pickup.col = &sphere;
        pickup.currencyType = CurrencyType::coin;
        pickup.value = 4;
    };
    Currency& coin = Platform::Instantiate<Currency>(build, nullptr, "Coin");
    StepGameSeconds(0.05f);
    EXPECT_FALSE(coin.gameObject().ActiveSelf()) << "collected pick-ups go back to the pool";
    EXPECT_EQ(PlayerPrefManager::GetInt(PlayerPrefManager::PLAYER_COINS), 4);
    EXPECT_EQ(NormalPlayer::coinCollected, 4);
    EXPECT_TRUE(IsPlayerSoundPlaying("coin_collect"));
}

TEST_F(NormalPlayerTest, CoinsCollectedSurviveARevivedRunAndResetOnAFreshLevel) {
    auto& gameOver = scene->CreateGameObject("GameOver").AddComponent<GameOverScreenHandler>();
    Locator::gameOverScreenHandler = gameOver;
    NormalPlayer::coinCollected = 7;
    gameOver.revived = true;
    player->RevivePlayer();
    EXPECT_EQ(NormalPlayer::coinCollected, 7);
    gameOver.revived = false;
    player->InitPlayer();
    EXPECT_EQ(NormalPlayer::coinCollected, 0);
}

TEST_F(NormalPlayerTest, DisablePlayerStopsInputAndFiringAndSwitchesTheColliderOff) {
    MarkTutorialShown();
    player->InitPlayer();
    Touch(450.0f);
    Step();
    ASSERT_TRUE(IsFiring());
    player->DisablePlayer();
    EXPECT_FALSE(IsFiring());
    EXPECT_FALSE(IsColliderOn());
    EXPECT_FALSE(player->healthSlider->gameObject().ActiveSelf());
    const float x = X();
    Step(10);
    EXPECT_EQ(X(), x);
    EXPECT_FALSE(IsFiring());
}

TEST_F(NormalPlayerTest, ResetStaticsClearsEveryStatic) {
    NormalPlayer::isPlayerInvincible = true;
    NormalPlayer::isPlayerPaused = true;
    NormalPlayer::coinCollected = 5;
    NormalPlayer::gemCollected = 6;
    NormalPlayer::ResetStatics();
    EXPECT_FALSE(NormalPlayer::isPlayerInvincible);
    EXPECT_FALSE(NormalPlayer::isPlayerPaused);
    EXPECT_EQ(NormalPlayer::coinCollected, 0);
    EXPECT_EQ(NormalPlayer::gemCollected, 0);
    EXPECT_FALSE(Player::OnScreenTouched.HasSubscribers());
}

}  // namespace
}  // namespace Brolt
