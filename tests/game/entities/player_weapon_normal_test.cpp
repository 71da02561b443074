#include "game/entities/player_weapon_normal.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>
#include <vector>

#include "game/core/locator.h"
#include "game/core/player_pref_manager.h"
#include "game/core/time_handler.h"
#include "game/entities/core_upgrades.h"
#include "game/entities/normal_player.h"
#include "game/entities/shooting_behaviours.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/animator.h"
#include "platform/render/particle_system.h"
#include "support/player_fixture.h"

namespace Brolt {
namespace {

using Platform::Vector3;

/// Records the game time and arguments of every volley.
struct Volley {
    double gameTime = 0.0;
    int64_t frame = 0;
    Vector3 position;
    Vector3 direction;
    float speed = 0.0f;
    int damage = 0;
    bool isMuzzleRestarted = false;
};

class RecordingPattern final : public IShootingBehaviour {
public:
    RecordingPattern(std::vector<Volley>& volleyLog, const Platform::ParticleSystem* muzzle)
        : log(volleyLog), particles(muzzle) {}

    void Shoot(Vector3 weaponPosition, float speed, Vector3 direction, int damage) override {
        Volley volley{Platform::Time::GameTime(),
                      Platform::Time::FrameCount(),
                      weaponPosition,
                      direction,
                      speed,
                      damage};
        volley.isMuzzleRestarted =
            particles != nullptr && particles->IsEmitting() && particles->Time() == 0.0f;
        log.push_back(volley);
    }

private:
    std::vector<Volley>& log;
    const Platform::ParticleSystem* particles;
};

class PlayerWeaponNormalTest : public Testing::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        player = &MakePlayer();
        weapon = static_cast<PlayerWeaponNormal*>(player->weapon);
    }

    /// Init, then a recorder in place of the pattern.
    void InitAndRecord() {
        weapon->Init();
        weapon->shootingBehaviour =
            std::make_unique<RecordingPattern>(volleys, weapon->fireParticles);
    }

    CoreUpgrades& MakeUpgrades(int fireRateLevel, int damageLevel) {
        auto& upgrades = scene->CreateGameObject("CoreUpgrades").AddComponent<CoreUpgrades>();
        upgrades.firerateUpgrade = fireRateLevel;
        upgrades.damageUpgrade = damageLevel;
        Locator::coreUpgrades = upgrades;
        return upgrades;
    }

    /// Game seconds between consecutive volleys.
    std::vector<double> Gaps() const {
        std::vector<double> gaps;
        for (size_t i = 1; i < volleys.size(); ++i) {
            gaps.push_back(volleys[i].gameTime - volleys[i - 1].gameTime);
        }
        return gaps;
    }

    NormalPlayer* player = nullptr;
    PlayerWeaponNormal* weapon = nullptr;
    std::vector<Volley> volleys;
};

struct UpgradeCase {
    int fireRateLevel;
    int damageLevel;
    int fireRate;
    int damage;
};

TEST_F(PlayerWeaponNormalTest, InitTakesRateAndDamageFromTheCoreUpgrades) {
    // Damage grows by a whole point every ten levels only.
    const UpgradeCase cases[] = {
        {0, 0, 8, 1},
        {0, 9, 8, 1},
        {12, 10, 20, 2},
        {3, 25, 11, 3},
        {1, 19, 9, 2},
        // Levels edited to int's limit: the rate saturates, the damage is 1 + level / 10.
        {2147483647, 2147483647, 2147483647, 214748365},
        {2147483640, 0, 2147483647, 1},
    };
    CoreUpgrades& upgrades = MakeUpgrades(0, 0);
    for (const UpgradeCase& upgrade : cases) {
        SCOPED_TRACE(testing::Message() << upgrade.fireRateLevel << ", " << upgrade.damageLevel);
        upgrades.firerateUpgrade = upgrade.fireRateLevel;
        upgrades.damageUpgrade = upgrade.damageLevel;
        weapon->Init();
        EXPECT_EQ(weapon->fireRate, upgrade.fireRate);
        EXPECT_EQ(weapon->damage, upgrade.damage);
    }
}

TEST_F(PlayerWeaponNormalTest, WithoutCoreUpgradesInitUsesLevelZero) {
    weapon->Init();
    EXPECT_EQ(weapon->fireRate, 8);
    EXPECT_EQ(weapon->damage, 1);
}

TEST_F(PlayerWeaponNormalTest, ANewWeaponFiresSingleShots) {
    ASSERT_NE(weapon->shootingBehaviour, nullptr);
    EXPECT_EQ(typeid(*weapon->shootingBehaviour), typeid(SingleShot));
}

struct ShooterCase {
    int stored;
    float muzzleX;
    const std::type_info& pattern;
};

TEST_F(PlayerWeaponNormalTest, TheStoredShooterPicksMuzzleOffsetAndPattern) {
    // Only the single shooter moves the muzzle; an unknown number fires single shots from the
    // middle.
    const ShooterCase cases[] = {
        {0, 1.13f, typeid(SingleShot)}, {1, 0.0f, typeid(DualShot)},
        {2, 0.0f, typeid(TripleShot)},  {3, 0.0f, typeid(SpreadShot)},
        {4, 0.0f, typeid(MultiShot)},   {5, 0.0f, typeid(MultiSpreadShot)},
        {6, 0.0f, typeid(FiveShot)},    {9, 0.0f, typeid(SingleShot)},
        {-1, 0.0f, typeid(SingleShot)},
    };
    const Vector3 before = weapon->transform().Position();
    for (const ShooterCase& shooter : cases) {
        SCOPED_TRACE(shooter.stored);
        PlayerPrefManager::SetInt(PlayerPrefManager::PLAYER_SHOOTER, shooter.stored);
        weapon->Init();
        const Vector3 muzzle = weapon->transform().Position();
        EXPECT_FLOAT_EQ(muzzle.x, shooter.muzzleX);
        EXPECT_FLOAT_EQ(muzzle.y, before.y);
        EXPECT_FLOAT_EQ(muzzle.z, before.z);
        ASSERT_NE(weapon->shootingBehaviour, nullptr);
        EXPECT_EQ(typeid(*weapon->shootingBehaviour), shooter.pattern);
    }
}

struct RateCase {
    int fireRateLevel;
    int volleysPerSecond;
};

TEST_F(PlayerWeaponNormalTest, VolleysFollowOneOverFireRatePlusOneFrame) {
    CoreUpgrades& upgrades = MakeUpgrades(0, 0);
    for (const RateCase rate : {RateCase{0, 8}, RateCase{12, 20}}) {
        SCOPED_TRACE(rate.fireRateLevel);
        upgrades.firerateUpgrade = rate.fireRateLevel;
        volleys.clear();
        InitAndRecord();
        ASSERT_EQ(weapon->fireRate, rate.volleysPerSecond);
        const double start = Platform::Time::GameTime();
        weapon->StartFiring();
        ASSERT_EQ(volleys.size(), 1u) << "the first volley leaves at once";
        EXPECT_EQ(volleys[0].gameTime, start);
        StepGameSeconds(2.0f);
        weapon->StopFiring();

        // The wait counts from the end of the volley's frame and ends on a frame, then one more.
        const double interval = 1.0 / rate.volleysPerSecond;
        const double frame = kFrameSeconds;
        for (double gap : Gaps()) {
            EXPECT_GE(gap, interval + 2.0 * frame - 1e-6);
            EXPECT_LE(gap, interval + 3.0 * frame + 1e-6);
        }
        // Never more than the rate allows; the extra frames cost the rest.
        EXPECT_LE(static_cast<int>(volleys.size()), 2 * rate.volleysPerSecond);
        EXPECT_GE(static_cast<int>(volleys.size()),
                  static_cast<int>(2.0 / (interval + 3.0 * frame)));
    }
}

TEST_F(PlayerWeaponNormalTest, SlowMotionSlowsTheVolleysInRealTime) {
    InitAndRecord();
    TimeHandler::SlowDownTime();
    Step();
    weapon->StartFiring();
    Step(100);  // one real second
    weapon->StopFiring();
    // 8 per game second at half speed: about 4 in a real second (the extra frames cost a few).
    EXPECT_GE(volleys.size(), 3u);
    EXPECT_LE(volleys.size(), 4u);
    for (double gap : Gaps()) EXPECT_GE(gap, 1.0 / 8.0);
}

TEST_F(PlayerWeaponNormalTest, EveryVolleyJittersTheHandRestartsTheMuzzleAndShootsUpWithDamage) {
    int jitters = 0;
    player->animator->AddClip(PlayerWeaponNormal::HAND_JITTER,
                              [&jitters](Platform::GameObject&) { ++jitters; });
    auto& muzzle =
        weapon->gameObject().CreateChild("Muzzle").AddComponent<Platform::ParticleSystem>();
    muzzle.duration = 5.0f;
    weapon->fireParticles = &muzzle;
    MakeUpgrades(0, 10);
    InitAndRecord();
    weapon->StartFiring();
    StepGameSeconds(0.5f);
    weapon->StopFiring();

    ASSERT_GE(volleys.size(), 3u);
    EXPECT_EQ(jitters, static_cast<int>(volleys.size()));
    for (const Volley& volley : volleys) {
        EXPECT_TRUE(volley.isMuzzleRestarted) << "at frame " << volley.frame;
        EXPECT_EQ(volley.direction, Vector3(0.0f, 1.0f, 0.0f));
        EXPECT_FLOAT_EQ(volley.speed, 120.0f);
        EXPECT_EQ(volley.damage, 2);
        EXPECT_EQ(volley.position, weapon->transform().Position());
    }
}

TEST_F(PlayerWeaponNormalTest, EveryVolleyPlaysTheShootingSound) {
    MakeAudioManager();
    InitAndRecord();
    EXPECT_FALSE(IsPlayerSoundPlaying("hand_shooting"));
    weapon->StartFiring();
    EXPECT_TRUE(IsPlayerSoundPlaying("hand_shooting"));
    weapon->StopFiring();
}

TEST_F(PlayerWeaponNormalTest, StoppingBetweenVolleysStopsAndStartingAgainFiresAtOnce) {
    InitAndRecord();
    weapon->StartFiring();
    Step(3);
    weapon->StopFiring();
    StepGameSeconds(0.5f);
    ASSERT_EQ(volleys.size(), 1u) << "no volley after the stop";

    weapon->StartFiring();
    weapon->StartFiring();  // already firing: no second routine
    ASSERT_EQ(volleys.size(), 2u);
    Step(3);
    weapon->StopFiring();
    weapon->StartFiring();  // less than 1 / fireRate after the last volley
    EXPECT_EQ(volleys.size(), 3u);
    EXPECT_LT(volleys[2].gameTime - volleys[1].gameTime, 1.0 / weapon->fireRate);
    weapon->StopFiring();
}

}  // namespace
}  // namespace Brolt
