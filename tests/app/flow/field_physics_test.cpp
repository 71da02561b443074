#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "game/core/enemy_spawner.h"
#include "game/core/gameplay_screen_handler.h"
#include "game/core/locator.h"
#include "game/core/main_menu_screen_handler.h"
#include "game/core/player_pref_manager.h"
#include "game/core/state_manager.h"
#include "game/core/time_handler.h"
#include "game/entities/ammo.h"
#include "game/entities/ammo_spawner.h"
#include "game/entities/bounce_behaviour.h"
#include "game/entities/enemy.h"
#include "game/entities/normal_player.h"
#include "game/entities/power_ups.h"
#include "game/entities/weapon.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/scripted/scripted_input_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/world_text.h"
#include "support/game_app_fixture.h"

namespace {

using Brolt::Ammo;
using Brolt::Enemy;
using Brolt::EnemyType;
using Brolt::Locator;
using Brolt::NormalPlayer;
using Brolt::PlayerPrefManager;
using Brolt::StateManager;
using Platform::Vector3;

constexpr float kGravity = 49.05f;
constexpr float kProjectileSpeed = 120.0f;
// The view at z = 0: 90 units from a camera with a 60° vertical view of a 540 x 960 screen.
const float kViewHalfWidth = 90.0f * std::tan(30.0f * 3.14159265f / 180.0f) * 540.0f / 960.0f;
constexpr int kBallId = 42;

float SizeOf(EnemyType type) {
    switch (type) {
        case EnemyType::XL: return 20.0f;
        case EnemyType::L: return 15.0f;
        case EnemyType::M: return 11.0f;
        default: return 7.0f;
    }
}

std::string NameOf(EnemyType type) {
    static const char* names[] = {"XL", "L", "M", "S", "PowerUp"};
    return names[static_cast<int>(type)];
}

/// The real game scene on the main menu: no level runs, so nothing enters that the test does
/// not put there. The shooter is switched off (as at a level's end) unless a test starts a level.
class FieldPhysicsTest : public Testing::GameAppTest {
protected:
    FieldPhysicsTest() { isBootedInSetUp = false; }

    void BootOnMainMenu(std::vector<std::pair<std::string, int>> moreInts = {}) {
        setup.storedInts = {{PlayerPrefManager::STORY_SHOWN, 1}, {PlayerPrefManager::TUTORIAL_SHOWN, 1}};
        for (auto& stored : moreInts) setup.storedInts.push_back(std::move(stored));
        BootApp();
        ASSERT_TRUE(RunUntil([] { return StateManager::IsOnMainMenu(); }, 400));
        Brolt::TimeHandler::ResetTime();
        Locator::player->DisablePlayer();
    }

    /// What the Play button calls; the shooter is live again once the level starts.
    void StartLevel() {
        Locator::mainMenuScreenHandler->OnClickPlayButton();
        ASSERT_TRUE(RunUntil([] { return StateManager::IsInGameplay(); }, 100));
    }

    static Enemy& TakeBall() {
        Enemy* ball = Locator::enemySpawner->GetObjectFromPool();
        ball->gameObject().SetActive(true);
        return *ball;
    }
    static Enemy& PlaceBall(EnemyType type, Vector3 position, int tag) {
        Enemy& ball = TakeBall();
        ball.InitSpawn(type, kBallId, tag, position);
        return ball;
    }
    /// A projectile from the real pool, flying straight up from `position`.
    static Ammo& Fire(Vector3 position, int damage) {
        Ammo* shot = Locator::ammoSpawner->GetObjectFromPool();
        shot->Init(position, kProjectileSpeed, damage, {0.0f, 1.0f, 0.0f});
        shot->gameObject().SetActive(true);
        return *shot;
    }
    static std::vector<Enemy*> ActiveBalls() { return Locator::enemySpawner->GetActiveEnemyList(); }
    static Vector3 VelocityOf(const Enemy& ball) { return ball.GetRigidbody()->Velocity(); }
};

TEST_F(FieldPhysicsTest, EveryBallTypeBouncesOffTheFloorToItsFixedApex) {
    struct Case {
        EnemyType type;
        float upSpeed;
        float sidewaysSpeed;
    };
    const Case cases[] = {{EnemyType::XL, 75.0f, 10.0f},
                          {EnemyType::L, 70.0f, 8.0f},
                          {EnemyType::M, 65.0f, 7.0f},
                          {EnemyType::S, 60.0f, 6.0f},
                          {EnemyType::PowerUp, 80.0f, 10.0f}};
    BootOnMainMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(NameOf(c.type));
        Enemy& ball = TakeBall();
        ball.InitSplit(c.type, kBallId, {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 1000);

        float bounceY = 0.0f;
        Vector3 bounceVelocity;
        float previousVy = 0.0f;
        ASSERT_TRUE(RunUntil(
            [&] {
                const Vector3 velocity = VelocityOf(ball);
                const bool isFloorBounce = previousVy < 0.0f && velocity.y > 0.0f;
                previousVy = velocity.y;
                if (!isFloorBounce) return false;
                bounceY = ball.transform().Position().y;
                bounceVelocity = velocity;
                return true;
            },
            500));
        EXPECT_NEAR(bounceVelocity.y, c.upSpeed, 1e-3f);
        EXPECT_NEAR(std::abs(bounceVelocity.x), c.sidewaysSpeed, 1e-3f);

        float apexY = bounceY;
        ASSERT_TRUE(RunUntil(
            [&] {
                apexY = std::max(apexY, ball.transform().Position().y);
                return VelocityOf(ball).y < 0.0f;
            },
            500));
        EXPECT_NEAR(apexY - bounceY, c.upSpeed * c.upSpeed / (2.0f * kGravity), 1.0f);
        Locator::enemySpawner->AddObjectBackToPool(&ball);
    }
}

TEST_F(FieldPhysicsTest, ProjectileHitLowersTheShownTagByItsDamage) {
    struct Case {
        EnemyType type;
        int tag;
        int damage;
        int tagAfter;
    };
    const Case cases[] = {{EnemyType::S, 5, 1, 4}, {EnemyType::M, 10, 3, 7}, {EnemyType::XL, 40, 2, 38}};
    BootOnMainMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(NameOf(c.type) + " tag " + std::to_string(c.tag));
        const Vector3 at{10.0f, 20.0f, 0.0f};
        Enemy& ball = PlaceBall(c.type, at, c.tag);
        Ammo& shot = Fire(at - Vector3{0.0f, SizeOf(c.type) * 0.5f + 3.0f, 0.0f}, c.damage);
        ASSERT_TRUE(RunUntil([&] { return !shot.gameObject().ActiveSelf(); }, 30))
            << "the projectile never met the ball";
        EXPECT_TRUE(ball.gameObject().ActiveSelf());
        EXPECT_EQ(ball.currentTagNumber, c.tagAfter);
        EXPECT_EQ(ball.tagNumberText->text, std::to_string(c.tagAfter));
        Locator::enemySpawner->AddObjectBackToPool(&ball);
    }
}

TEST_F(FieldPhysicsTest, KillingHitSplitsAnLBallOfTagOneIntoTwoMBallsThrownInASymmetricV) {
    BootOnMainMenu();
    const int killsBefore = PlayerPrefManager::GetInt(PlayerPrefManager::TOTAL_KILLS);
    const Vector3 at{0.0f, 10.0f, 0.0f};
    Enemy& parent = PlaceBall(EnemyType::L, at, 1);
    Fire(at - Vector3{0.0f, 10.0f, 0.0f}, 1);
    ASSERT_TRUE(RunUntil([&] { return !parent.gameObject().ActiveSelf(); }, 30));

    const std::vector<Enemy*> halves = ActiveBalls();
    ASSERT_EQ(halves.size(), 2u);
    for (const Enemy* half : halves) {
        EXPECT_EQ(half->GetEnemyType(), EnemyType::M);
        EXPECT_EQ(half->currentTagNumber, 1) << "half of 1 is raised to 1";
        EXPECT_EQ(half->enemyId, kBallId);
    }
    const Enemy& left = *halves[0];
    const Enemy& right = *halves[1];
    // Each half starts 0.4 of its own size out from the parent's centre.
    EXPECT_NEAR(right.transform().Position().x - left.transform().Position().x, 0.8f * 11.0f, 1e-3f);
    EXPECT_EQ(PlayerPrefManager::GetInt(PlayerPrefManager::TOTAL_KILLS), killsBefore + 1);

    ASSERT_TRUE(RunUntil([&] { return VelocityOf(left).y > 0.0f; }, 5));
    const Vector3 leftVelocity = VelocityOf(left);
    const Vector3 rightVelocity = VelocityOf(right);
    EXPECT_NEAR(leftVelocity.x, -12.5f, 1e-3f);
    EXPECT_NEAR(rightVelocity.x, 12.5f, 1e-3f);
    EXPECT_FLOAT_EQ(leftVelocity.y, rightVelocity.y);
    // The throw is 25 up, less what one physics step of gravity took.
    EXPECT_NEAR(leftVelocity.y, 25.0f - kGravity * Platform::Time::FixedDeltaTime(), 1e-3f);
}

TEST_F(FieldPhysicsTest, BallTouchingTheShooterReportsTheLossUnlessTheGhostProtectsIt) {
    BootOnMainMenu();
    StartLevel();
    ASSERT_FALSE(NormalPlayer::isPlayerPaused);
    const Vector3 shooter = Locator::player->transform().Position();

    Locator::powerUps->ActivateGhostPowerUp();
    Enemy& first = PlaceBall(EnemyType::S, {shooter.x, shooter.y, 0.0f}, 50);
    StepFrames(10);
    EXPECT_FALSE(NormalPlayer::isPlayerPaused) << "the ghost lets a ball pass";
    Locator::enemySpawner->AddObjectBackToPool(&first);
    Locator::powerUps->DeactivateGhostPowerUp();

    PlaceBall(EnemyType::S, {shooter.x, shooter.y, 0.0f}, 50);
    ASSERT_TRUE(RunUntil([] { return NormalPlayer::isPlayerPaused; }, 5))
        << "the touch was not reported";
    EXPECT_FALSE(Locator::gameplayScreenHandler->levelCompleted);
    EXPECT_FALSE(Locator::player->playerCollider->Enabled());
}

TEST_F(FieldPhysicsTest, EachStoredShooterFiresItsPatternInOneVolley) {
    struct Shot {
        float offsetX;
        float slantX;
    };
    struct Case {
        int storedShooter;
        float muzzleX;
        std::vector<Shot> shots;
    };
    const std::vector<Case> cases = {
        {0, 1.13f, {{0, 0}}},
        {1, 0.0f, {{1.5f, 0}, {-1.5f, 0}}},
        {2, 0.0f, {{0, 0}, {2, 0}, {-2, 0}}},
        {3, 0.0f, {{0, 0}, {0, 0.15f}, {0, -0.15f}}},
        {4, 0.0f, {{1, 0}, {-1, 0}, {3, 0}, {-3, 0}}},
        {5, 0.0f, {{0, 0}, {0, 0.1f}, {0, -0.1f}, {0, 0.2f}, {0, -0.2f}}},
        {6, 0.0f, {{0, 0}, {1.5f, 0}, {-1.5f, 0}, {3, 0}, {-3, 0}}},
        // Unknown numbers fire as the single shooter, but from the middle.
        {9, 0.0f, {{0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("PLAYER_SHOOTER " + std::to_string(c.storedShooter));
        ShutdownApp();
        BootOnMainMenu({{PlayerPrefManager::PLAYER_SHOOTER, c.storedShooter}});
        StartLevel();
        Pointer()->Press(ScreenPointOf(Locator::player->transform().Position()));
        ASSERT_TRUE(RunUntil([] { return !Locator::ammoSpawner->GetActiveObjectsList().empty(); }, 5));

        const std::vector<Ammo*> volley = Locator::ammoSpawner->GetActiveObjectsList();
        const Vector3 shooter = Locator::player->transform().Position();
        ASSERT_EQ(volley.size(), c.shots.size());
        for (size_t i = 0; i < volley.size(); ++i) {
            SCOPED_TRACE("projectile " + std::to_string(i));
            const Vector3 position = volley[i]->transform().Position();
            const Vector3 aim = (volley[i]->targetPosition - position) * (1.0f / 150.0f);
            EXPECT_NEAR(position.x - shooter.x, c.muzzleX + c.shots[i].offsetX, 1e-3f);
            EXPECT_NEAR(aim.x, c.shots[i].slantX, 1e-4f);
            EXPECT_NEAR(aim.y, 1.0f, 1e-4f);
            EXPECT_EQ(volley[i]->damage, 1);
        }
    }
}

TEST_F(FieldPhysicsTest, HeldFingerFiresAtMostEightVolleysASecondWithoutUpgrades) {
    BootOnMainMenu();
    StartLevel();
    ASSERT_EQ(Locator::player->weapon->fireRate, 8);
    Pointer()->Press(ScreenPointOf(Locator::player->transform().Position()));

    // A projectile sits at the muzzle only at the end of the frame that fired it.
    std::vector<double> volleyTimes;
    RunUntil(
        [&] {
            const float muzzleY = Locator::player->weapon->transform().Position().y;
            for (const Ammo* shot : Locator::ammoSpawner->GetActiveObjectsList()) {
                if (std::abs(shot->transform().Position().y - muzzleY) < 1e-4f) {
                    volleyTimes.push_back(Platform::Time::GameTime());
                    break;
                }
            }
            return !volleyTimes.empty() && Platform::Time::GameTime() - volleyTimes.front() >= 2.0;
        },
        400);
    ASSERT_GE(volleyTimes.size(), 2u);
    const double frame = driver.FrameSeconds() * Platform::Time::TimeScale();
    for (size_t i = 1; i < volleyTimes.size(); ++i) {
        const double gap = volleyTimes[i] - volleyTimes[i - 1];
        // 1/8 s of game time counted from the end of the volley's frame, then one frame more; the
        // wait may end a frame late.
        EXPECT_GE(gap, 0.125 - 1e-6) << "volley " << i;
        EXPECT_LE(gap, 0.125 + 3.0 * frame + 1e-6) << "volley " << i;
    }
    EXPECT_LE(volleyTimes.size(), 17u) << "more than 8 volleys a second";

    // Lifting the finger between two volleys and touching again fires at once.
    const auto isVolleyFrame = [] {
        const float muzzleY = Locator::player->weapon->transform().Position().y;
        for (const Ammo* shot : Locator::ammoSpawner->GetActiveObjectsList()) {
            if (std::abs(shot->transform().Position().y - muzzleY) < 1e-4f) return true;
        }
        return false;
    };
    ASSERT_TRUE(RunUntil(isVolleyFrame, 30));
    const double lastVolleyAt = Platform::Time::GameTime();
    Pointer()->Release();
    StepFrames(3);
    Pointer()->Press(ScreenPointOf(Locator::player->transform().Position()));
    ASSERT_TRUE(RunUntil(isVolleyFrame, 3));
    EXPECT_LT(Platform::Time::GameTime() - lastVolleyAt, 0.125);
}

TEST_F(FieldPhysicsTest, GlideEndsHalfASizeInsideTheEdgeWithTheLaunchImpulse) {
    BootOnMainMenu();
    for (EnemyType type : {EnemyType::XL, EnemyType::S}) {
        SCOPED_TRACE(NameOf(type));
        bool wasLeftSeen = false;
        bool wasRightSeen = false;
        for (int launch = 0; launch < 16 && !(wasLeftSeen && wasRightSeen); ++launch) {
            Enemy& ball = TakeBall();
            ball.InitBouncing(type, kBallId, 100);
            auto* bounce = ball.gameObject().GetComponent<Brolt::BounceBehaviour>();
            ASSERT_NE(bounce, nullptr);
            ASSERT_FALSE(bounce->EnableBounceBehaviour()) << "a gliding ball does not bounce";
            ASSERT_TRUE(RunUntil([&] { return bounce->EnableBounceBehaviour(); }, 500));

            const Vector3 end = ball.transform().Position();
            const bool isFromRight = end.x > 0.0f;
            (isFromRight ? wasRightSeen : wasLeftSeen) = true;
            EXPECT_NEAR(std::abs(end.x), kViewHalfWidth - SizeOf(type) * 0.5f, 0.01f);
            EXPECT_TRUE(end.y == 8.0f || end.y == 15.0f || end.y == 25.0f) << end.y;
            EXPECT_FALSE(ball.gameObject().GetComponent<Platform::Collider>()->IsTrigger());

            ASSERT_TRUE(RunUntil([&] { return VelocityOf(ball).x != 0.0f; }, 5));
            const Vector3 velocity = VelocityOf(ball);
            EXPECT_NEAR(velocity.x, isFromRight ? -10.0f : 10.0f, 1e-3f);
            EXPECT_NEAR(velocity.y, -2.0f - kGravity * Platform::Time::FixedDeltaTime(), 1e-3f);
            Locator::enemySpawner->AddObjectBackToPool(&ball);
        }
        EXPECT_TRUE(wasLeftSeen && wasRightSeen) << "balls came in from one side only";
    }
}

}  // namespace
