#include "game/core/level_data_tes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/core/enemy_spawner.h"
#include "game/core/locator.h"
#include "game/core/player_pref_manager.h"
#include "game/entities/core_upgrades.h"
#include "game/entities/enemy.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/services/local/file_remote_config_service.h"
#include "platform/services/remote_config_service.h"
#include "platform/store/player_prefs.h"
#include "platform/store/preference_store.h"
#include "support/engine_fixture.h"

namespace Brolt {
namespace {

constexpr uint64_t kSeed = 77;

int YieldOf(EnemyType type) {
    switch (type) {
        case EnemyType::XL: return 8;
        case EnemyType::L: return 4;
        case EnemyType::M: return 2;
        case EnemyType::S: return 1;
        case EnemyType::PowerUp: return 0;
    }
    return 0;
}

class LevelDataTesTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        store = Platform::PreferenceStore::OpenInMemory();
        Platform::PlayerPrefs::Install(store.get());
        Locator::Reset();
        Locator::enemyTemplate = [](Platform::GameObject& root) { root.AddComponent<Enemy>(); };
        Platform::Random::InitState(kSeed);
        LoadTestScene([this](Platform::Scene& scene) {
            spawner = &scene.CreateGameObject("EnemySpawner").AddComponent<EnemySpawner>();
            generator = &scene.CreateGameObject("LevelDataTes").AddComponent<LevelDataTes>();
            twin = &scene.CreateGameObject("Twin").AddComponent<LevelDataTes>();
            coreUpgrades = &scene.CreateGameObject("CoreUpgrades").AddComponent<CoreUpgrades>();
        });
        Locator::enemySpawner = spawner;
        Locator::coreUpgrades = coreUpgrades;
        Locator::levelDataTes = generator;
    }
    void TearDown() override {
        EngineTest::TearDown();
        Locator::Reset();
        Platform::RemoteConfigService::Install(nullptr);
        Platform::PlayerPrefs::Install(nullptr);
    }

    void StoreProgress(int level, int fireRate = 0, int damage = 0) {
        PlayerPrefManager::SetInt(PlayerPrefManager::CURRENT_LEVEL, level);
        coreUpgrades->SetFireRate(fireRate);
        coreUpgrades->SetDamage(damage);
    }
    void StartLevel(int level, int fireRate = 0, int damage = 0) {
        StoreProgress(level, fireRate, damage);
        generator->SetData();
    }
    void UseRemoteConfig(const std::string& json) {
        config = std::make_unique<Platform::FileRemoteConfigService>(
            Platform::FileRemoteConfigService::FromText(json));
        Platform::RemoteConfigService::Install(config.get());
    }
    void Launch(EnemyType type) {
        Enemy* enemy = spawner->GetObjectFromPool();
        enemy->activeEnemyType = type;
        enemy->gameObject().SetActive(true);
    }

    std::unique_ptr<Platform::PreferenceStore> store;
    std::unique_ptr<Platform::FileRemoteConfigService> config;
    EnemySpawner* spawner = nullptr;
    LevelDataTes* generator = nullptr;
    LevelDataTes* twin = nullptr;
    CoreUpgrades* coreUpgrades = nullptr;
};

// --- Level target -------------------------------------------------------------------------

struct TargetCase {
    int level;
    int balls;
};

TEST_F(LevelDataTesTest, TargetFollowsTheCurveOfShrinkingSteps) {
    const TargetCase cases[] = {{-3, 10}, {0, 10},   {1, 10},   {2, 12},   {3, 13},
                                {4, 15},  {5, 17},   {10, 24},  {20, 30},  {30, 33},
                                {50, 38}, {100, 50}, {200, 60}, {1000, 104}};
    for (const TargetCase& c : cases) {
        EXPECT_EQ(generator->CalcBallsNeededForLevel(c.level), c.balls) << "level " << c.level;
    }
}

// The target curve stepped one level at a time, the plain way.
class StepByStepTarget {
public:
    void StepTo(int64_t level) {
        for (; reached < level; ++reached) {
            a = a + s;
            if (a < 25.0f) {
                s = std::max(s - 0.1f, 1.0f);
            } else if (a < 50.0f) {
                s = std::max(s - 0.1f, 0.25f);
            } else if (a < 75.0f) {
                s = std::max(s - 0.025f, 0.1f);
            } else if (a < 100.0f) {
                s = std::max(s - 0.0125f, 0.05f);
            } else {
                s = std::max(s - 0.00625f, 0.025f);
            }
        }
    }
    int Target() const { return static_cast<int>(a); }
    bool HasStoppedGrowing() const { return a + s == a; }

private:
    float a = 10.0f;
    float s = 2.0f;
    int64_t reached = 1;
};

// A stored level of 2147483647 once stepped the curve 2^31 times before a level could start.
TEST_F(LevelDataTesTest, TargetOfAnyLevelMatchesTheStepByStepCurve) {
    StepByStepTarget curve;
    int64_t level = 2;
    for (; !curve.HasStoppedGrowing(); level += 997) {
        curve.StepTo(level);
        ASSERT_EQ(generator->CalcBallsNeededForLevel(static_cast<int>(level)), curve.Target())
            << "level " << level;
    }
    // Past about level 18 million the step is below half the float's spacing: the curve rests.
    EXPECT_EQ(curve.Target(), 524288);
    EXPECT_EQ(generator->CalcBallsNeededForLevel(std::numeric_limits<int>::max()), 524288);
}

TEST_F(LevelDataTesTest, LevelAtIntsLimitStartsWithTheRestingTargetAndTagsOfItsNumber) {
    StartLevel(std::numeric_limits<int>::max());
    EXPECT_EQ(generator->ballsNeededInCurrentLevel, 524288);
    // Within the first second every ball carries the level number as its tag.
    generator->SpawnBall();
    EXPECT_EQ(generator->Ball_Tag(), std::numeric_limits<int>::max());
    generator->_playTimeInLevel = 2.0f;
    generator->SpawnBall();
    EXPECT_GE(generator->Ball_Tag(), 1);
}

// Levels edited near int's limit once wrapped the fire-rate and damage counts negative.
TEST_F(LevelDataTesTest, UpgradesAtIntsLimitSaturateTheCeiling) {
    struct Case {
        int fireRate;
        int damage;
        int bulletFrequency;
        int bulletPower;
        int maxBallValue;
    };
    constexpr int kMax = std::numeric_limits<int>::max();
    // 1.8 x (1 + 0.1 x 2147483647) x 4 = 1546188160 fits; the others do not.
    const Case cases[] = {{kMax, 0, kMax, 1, kMax},
                          {0, kMax, 1, kMax, 1546188160},
                          {kMax, kMax, kMax, kMax, kMax},
                          {kMax - 1, 0, kMax, 1, kMax}};
    for (const Case& c : cases) {
        StartLevel(3, c.fireRate, c.damage);
        EXPECT_EQ(generator->bulletFrequencyUpgradesBought, c.bulletFrequency) << c.fireRate;
        EXPECT_EQ(generator->bulletPowerUpgradesBought, c.bulletPower) << c.damage;
        // Past the boost the larger factor applies, as for any sum of 80 or more.
        EXPECT_FLOAT_EQ(generator->tagMaxMultiplier, 1.8f);
        EXPECT_EQ(generator->maxBallValue, c.maxBallValue);
        generator->_playTimeInLevel = 2.0f;
        generator->SpawnBall();
        EXPECT_GE(generator->Ball_Tag(), 1);
        generator->SpawnBallBoss();
        EXPECT_GE(generator->Ball_Tag(), 3);
    }
}

// --- Set-up -------------------------------------------------------------------------------

struct CeilingCase {
    int fireRate;
    int damage;
    float multiplier;
    float bulletsPerSecond;
    float firePower;
    int maxBallValue;
};

TEST_F(LevelDataTesTest, UpgradesSetTheTagCeiling) {
    const CeilingCase cases[] = {
        {0, 0, 0.66f, 4.0f, 1.1f, 2},
        {5, 5, 0.66f, 9.0f, 1.6f, 9},
        {39, 40, 0.66f, 43.0f, 5.1f, 144},  // one short of the boost
        {40, 40, 1.8f, 44.0f, 5.1f, 403},
    };
    for (const CeilingCase& c : cases) {
        StartLevel(1, c.fireRate, c.damage);
        SCOPED_TRACE("upgrades " + std::to_string(c.fireRate) + "+" + std::to_string(c.damage));
        EXPECT_EQ(generator->bulletFrequencyUpgradesBought, c.fireRate + 1);
        EXPECT_EQ(generator->bulletPowerUpgradesBought, c.damage + 1);
        EXPECT_FLOAT_EQ(generator->tagMaxMultiplier, c.multiplier);
        EXPECT_FLOAT_EQ(generator->bulletsPerSecond, c.bulletsPerSecond);
        EXPECT_FLOAT_EQ(generator->firePowerAtStartOfLevel, c.firePower);
        EXPECT_EQ(generator->maxBallValue, c.maxBallValue);
    }
}

TEST_F(LevelDataTesTest, SetDataReadsTheConfigurationRecords) {
    UseRemoteConfig(R"({
        "level_design": {"tagMinMultiplier": 0.5, "tagMaxMultBoost": 10,
                         "tagMaxMultiplier1": 0.7, "tagMaxMultiplier2": 2.5},
        "powerup_drop": {"powerupUnlockLevel": 7, "powerupDropLimit": 1},
        "danger_level": {"bossDropTagMaxMultiplier": 3.5}
    })");
    StartLevel(4, 5, 5);
    EXPECT_FLOAT_EQ(generator->tagMinMultiplier, 0.5f);
    EXPECT_EQ(generator->tagMaxMultBoost, 10);
    EXPECT_FLOAT_EQ(generator->tagMaxMultiplier1, 0.7f);
    EXPECT_FLOAT_EQ(generator->tagMaxMultiplier2, 2.5f);
    EXPECT_FLOAT_EQ(generator->tagMaxMultiplier, 2.5f);  // 5 + 5 reaches the boost of 10
    EXPECT_EQ(generator->powerupUnlockLevel, 7);
    EXPECT_EQ(generator->powerupDropLimit, 1);
    EXPECT_FLOAT_EQ(generator->bossDropTagMaxMultiplier, 3.5f);
    EXPECT_EQ(generator->currentLevel, 4);
    EXPECT_EQ(generator->ballsNeededInCurrentLevel, 15);
}

TEST_F(LevelDataTesTest, WithoutRemoteValuesTheRecordDefaultsApply) {
    StartLevel(1);
    EXPECT_FLOAT_EQ(generator->tagMinMultiplier, 1.0f);
    EXPECT_EQ(generator->tagMaxMultBoost, 80);
    EXPECT_EQ(generator->powerupUnlockLevel, 3);
    EXPECT_EQ(generator->powerupDropLimit, 3);
    EXPECT_FLOAT_EQ(generator->bossDropTagMaxMultiplier, 2.2f);
}

TEST_F(LevelDataTesTest, SetDataStartsTheNextLevelAfresh) {
    StartLevel(3);
    generator->_playTimeInLevel = 2.0f;
    while (generator->IsNewEnemyAvailable()) generator->SpawnBall();
    generator->CanSpawnPowerUp();
    Step(50);
    ASSERT_TRUE(generator->IsFinalBall());

    StartLevel(4);
    EXPECT_TRUE(generator->IsNewEnemyAvailable());
    EXPECT_FALSE(generator->IsFinalBall());
    EXPECT_EQ(generator->_nrOfSpawnedSmallBallsTotal, 0);
    EXPECT_EQ(generator->_nrOfSpawnedBalls, 0);
    EXPECT_EQ(generator->_nrOfPowerUpSpawned, 0);
    EXPECT_EQ(generator->_playTimeInLevel, 0.0f);
    EXPECT_EQ(generator->_spawnTimer, 0.0f);
    EXPECT_EQ(generator->_minNrOfBalls, 1.0f);
    EXPECT_EQ(generator->_maxNrOfBalls, 2.0f);
}

// --- Clocks -------------------------------------------------------------------------------

TEST_F(LevelDataTesTest, ClocksRunOnGameTimeAndTheBandWidensToFourToEight) {
    StartLevel(1);
    Step(100);  // one game second
    EXPECT_NEAR(generator->_playTimeInLevel, 1.0f, 1e-3f);
    EXPECT_NEAR(generator->_spawnTimer, -1.0f, 1e-3f);
    EXPECT_NEAR(generator->_minNrOfBalls, 1.04f, 1e-4f);
    EXPECT_NEAR(generator->_maxNrOfBalls, 2.08f, 1e-4f);

    Step(7500);  // well past the 75 s the band needs
    EXPECT_EQ(generator->_minNrOfBalls, 4.0f);
    EXPECT_EQ(generator->_maxNrOfBalls, 8.0f);
}

// --- May a ball enter ---------------------------------------------------------------------

struct EntryCase {
    const char* name;
    std::vector<EnemyType> field;
    float timer;
    bool expected;
};

TEST_F(LevelDataTesTest, EntryFollowsThePotentialBandAndTheTimer) {
    const EntryCase cases[] = {
        {"below the lower edge, timer running", {EnemyType::M, EnemyType::S}, 3.0f, true},
        {"power-ups weigh nothing", {EnemyType::PowerUp, EnemyType::PowerUp, EnemyType::S}, 3.0f,
         true},
        {"inside the band, timer running", {EnemyType::L, EnemyType::S}, 0.5f, false},
        {"inside the band, timer run out", {EnemyType::L, EnemyType::S}, 0.0f, true},
        {"at the upper edge", {EnemyType::L, EnemyType::L}, -1.0f, false},
        {"above the upper edge", {EnemyType::XL, EnemyType::S}, -1.0f, false},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        spawner->ResetPool();
        for (EnemyType type : c.field) Launch(type);
        generator->_minNrOfBalls = 4.0f;
        generator->_maxNrOfBalls = 8.0f;
        generator->_spawnTimer = c.timer;
        EXPECT_EQ(generator->CanSpawnNewEnemy(), c.expected);
        if (c.expected) {
            EXPECT_GE(generator->_spawnTimer, 2.5f);
            EXPECT_LE(generator->_spawnTimer, 5.0f);
        } else {
            EXPECT_EQ(generator->_spawnTimer, c.timer);
        }
    }
}

TEST_F(LevelDataTesTest, PotentialWeighsActivePooledBallsByYield) {
    for (EnemyType type :
         {EnemyType::XL, EnemyType::L, EnemyType::M, EnemyType::S, EnemyType::PowerUp}) {
        Launch(type);
    }
    EXPECT_EQ(generator->CountPotentialNrOfBalls(), 15);
    spawner->AddObjectBackToPool(spawner->pool[0]);  // the XL
    EXPECT_EQ(generator->CountPotentialNrOfBalls(), 7);
}

// --- Making a ball ------------------------------------------------------------------------

TEST_F(LevelDataTesTest, FirstBallOfLevelOneIsAnMWithTheLevelTag) {
    StartLevel(1);
    ASSERT_EQ(generator->ballsNeededInCurrentLevel, 10);
    ASSERT_EQ(generator->maxBallValue, 2);
    Step(50);  // half a second into the level
    generator->SpawnBall();
    EXPECT_EQ(generator->Ball_Size(), EnemyType::M);
    EXPECT_EQ(generator->Ball_Tag(), 1);
    EXPECT_EQ(generator->_nrOfSpawnedSmallBallsTotal, 2);
    EXPECT_EQ(generator->_nrOfSpawnedBalls, 1);
    EXPECT_FALSE(generator->IsFinalBall());
}

TEST_F(LevelDataTesTest, FirstBallIsAnMWhateverTheSizeBagHolds) {
    generator->_shuffleBagBallSizes.Clear();
    generator->_shuffleBagBallSizes.Add(4, 1);
    StartLevel(12);
    generator->SpawnBall();
    EXPECT_EQ(generator->Ball_Size(), EnemyType::M);
    generator->SpawnBall();
    EXPECT_EQ(generator->Ball_Size(), EnemyType::XL);
}

struct ShrinkCase {
    int drawnCode;
    int stillNeeded;
    EnemyType expected;
};

TEST_F(LevelDataTesTest, SizeShrinksToWhatTheLevelStillNeeds) {
    const ShrinkCase cases[] = {
        {4, 8, EnemyType::XL}, {4, 7, EnemyType::L}, {4, 3, EnemyType::M},
        {3, 3, EnemyType::M},  {4, 1, EnemyType::S}, {2, 1, EnemyType::S},
        // Called after the target was met: still a single S, never a code below 1.
        {4, 0, EnemyType::S},
    };
    for (const ShrinkCase& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.drawnCode) + ", needed " +
                     std::to_string(c.stillNeeded));
        StartLevel(5);
        generator->_shuffleBagBallSizes.Clear();
        generator->_shuffleBagBallSizes.Add(c.drawnCode, 1);
        generator->_nrOfSpawnedBalls = 1;  // past the first ball, which is always M
        generator->_nrOfSpawnedSmallBallsTotal = generator->ballsNeededInCurrentLevel - c.stillNeeded;
        generator->SpawnBall();
        EXPECT_EQ(generator->Ball_Size(), c.expected);
        EXPECT_GE(generator->ball_Size, 1);
    }
}

TEST_F(LevelDataTesTest, ReleasedSmallBallsEndExactlyOnTheTarget) {
    const int levels[] = {1, 2, 5, 17, 60, 333};
    for (int level : levels) {
        for (int upgrades : {0, 40}) {
            SCOPED_TRACE("level " + std::to_string(level) + ", upgrades " + std::to_string(upgrades));
            StartLevel(level, upgrades, upgrades);
            generator->_playTimeInLevel = 2.0f;
            int released = 0;
            int balls = 0;
            while (generator->IsNewEnemyAvailable()) {
                generator->SpawnBall();
                ASSERT_GE(generator->ball_Size, 1);
                ASSERT_LE(generator->ball_Size, 4);
                ASSERT_GE(generator->Ball_Tag(), 1);
                released += YieldOf(generator->Ball_Size());
                ++balls;
                // The flag warns one ball ahead: it is up once another ball of this size would end it.
                if (released + YieldOf(generator->Ball_Size()) >= generator->ballsNeededInCurrentLevel) {
                    EXPECT_TRUE(generator->IsFinalBall());
                }
                ASSERT_LT(balls, 1000);
            }
            EXPECT_EQ(released, generator->ballsNeededInCurrentLevel);
            EXPECT_EQ(generator->_nrOfSpawnedSmallBallsTotal, released);
            EXPECT_EQ(generator->_nrOfSpawnedBalls, balls);
            EXPECT_TRUE(generator->IsFinalBall());
        }
    }
}

TEST_F(LevelDataTesTest, FinalFlagStaysDownWhileTwoMoreBallsAreNeeded) {
    StartLevel(1);  // 10 small balls
    generator->_shuffleBagBallSizes.Clear();
    generator->_shuffleBagBallSizes.Add(2, 1);
    generator->SpawnBall();  // 2
    generator->SpawnBall();  // 4
    generator->SpawnBall();  // 6
    EXPECT_FALSE(generator->IsFinalBall());
    generator->SpawnBall();  // 8: one more M ends the level
    EXPECT_TRUE(generator->IsFinalBall());
}

// The same draws made twice: once for a ball that ends the level, once for one that does not.
// Single-item bags make no draws of their own, so both get the same tag before the quartering.
struct FinalTagCase {
    uint64_t seed;
    int level;
    int upgrades;
    float playTime;
};

TEST_F(LevelDataTesTest, BallReachingTheTargetGetsAQuarterTagButAtLeastOne) {
    const FinalTagCase cases[] = {
        {1, 1, 0, 0.5f},  // level tag 1 in the first second: a quarter would be 0
        {2, 1, 0, 3.0f},   {3, 8, 5, 3.0f},    {4, 25, 40, 3.0f},
        {5, 25, 40, 3.0f}, {6, 90, 40, 30.0f}, {7, 3, 2, 3.0f},
    };
    auto prepare = [this](LevelDataTes& tes, const FinalTagCase& c, int stillNeeded) {
        StoreProgress(c.level, c.upgrades, c.upgrades);
        tes.SetData();
        tes._shuffleBagBallSizes.Clear();
        tes._shuffleBagBallSizes.Add(2, 1);
        tes._shuffleBagBallValueMultipliers.Clear();
        tes._shuffleBagBallValueMultipliers.Add(0.11f, 1);
        tes._nrOfSpawnedBalls = 4;
        tes._playTimeInLevel = c.playTime;
        tes._nrOfSpawnedSmallBallsTotal = tes.ballsNeededInCurrentLevel - stillNeeded;
    };
    bool sawQuartering = false;
    for (const FinalTagCase& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed));
        prepare(*generator, c, 2);
        prepare(*twin, c, 9);
        Platform::Random::InitState(c.seed);
        generator->SpawnBall();
        Platform::Random::InitState(c.seed);
        twin->SpawnBall();
        EXPECT_FALSE(generator->IsNewEnemyAvailable());
        EXPECT_TRUE(twin->IsNewEnemyAvailable());
        int full = twin->Ball_Tag();
        EXPECT_EQ(generator->Ball_Tag(), std::max(full / 4, 1)) << "full tag " << full;
        EXPECT_GE(generator->Ball_Tag(), 1);
        if (full >= 8) sawQuartering = true;
    }
    EXPECT_TRUE(sawQuartering) << "no case drew a tag large enough to show the quartering";
}

TEST_F(LevelDataTesTest, TagsNeverFallBelowTheLevelOrTheCeiling) {
    StartLevel(20, 5, 5);
    generator->_playTimeInLevel = 2.0f;
    // tagMinMultiplier 1: a tag lies between the drawn g (at least the level) and the ceiling
    // plus the level.
    const int floor =
        std::min(generator->currentLevel, generator->maxBallValue + generator->currentLevel);
    while (generator->IsNewEnemyAvailable()) {
        generator->SpawnBall();
        if (generator->IsNewEnemyAvailable()) {
            EXPECT_GE(generator->Ball_Tag(), floor);
        }
    }
}

TEST_F(LevelDataTesTest, SpawnBallTakesTheLevelScoreFromItsSource) {
    StartLevel(2);
    generator->SpawnBall();
    EXPECT_EQ(generator->scoreLevel, 0);
    generator->SetScoreLevelSource([] { return int64_t{5'000'000'000}; });
    generator->SpawnBall();
    EXPECT_EQ(generator->scoreLevel, 5'000'000'000);
    generator->SetScoreLevelSource(nullptr);
    generator->SpawnBall();
    EXPECT_EQ(generator->scoreLevel, 0);
}

TEST_F(LevelDataTesTest, HugeLevelScoreGivesAHugeTagNotAnOverflow) {
    StartLevel(2);
    generator->_playTimeInLevel = 2.0f;
    generator->SetScoreLevelSource([] { return int64_t{4'000'000'000'000'000}; });
    generator->SpawnBall();
    generator->SpawnBall();  // not a weak ball: the full score feeds the tag bound
    EXPECT_GE(generator->Ball_Tag(), generator->currentLevel);
}

TEST_F(LevelDataTesTest, SameSeedGivesTheSameBalls) {
    auto play = [this](LevelDataTes& tes) {
        Platform::Random::InitState(kSeed + 1);
        StoreProgress(30, 6, 9);
        tes.SetData();
        tes._playTimeInLevel = 2.0f;
        std::vector<std::pair<int, int>> balls;
        while (tes.IsNewEnemyAvailable()) {
            tes.SpawnBall();
            balls.emplace_back(tes.ball_Size, tes.Ball_Tag());
        }
        return balls;
    };
    std::vector<std::pair<int, int>> first = play(*generator);
    std::vector<std::pair<int, int>> second = play(*twin);
    ASSERT_GT(first.size(), 5u);
    EXPECT_EQ(first, second);
}

TEST_F(LevelDataTesTest, SizeCodeMapsToEnemyType) {
    const std::pair<int, EnemyType> cases[] = {{4, EnemyType::XL}, {3, EnemyType::L},
                                               {2, EnemyType::M},  {1, EnemyType::S},
                                               {0, EnemyType::S},  {5, EnemyType::S}};
    for (const auto& [code, type] : cases) {
        generator->ball_Size = code;
        EXPECT_EQ(generator->Ball_Size(), type) << "code " << code;
    }
}

// --- Power-ups and boss drops ------------------------------------------------------------

TEST_F(LevelDataTesTest, PowerUpsWaitForTheUnlockLevelAndStopAtTheLimit) {
    StartLevel(2);  // unlock at 3 by default
    for (int ball = 0; ball < 1000; ++ball) EXPECT_FALSE(generator->CanSpawnPowerUp());
    EXPECT_EQ(generator->_nrOfPowerUpSpawned, 0);

    StartLevel(3);
    int granted = 0;
    for (int ball = 0; ball < 1000; ++ball) granted += generator->CanSpawnPowerUp() ? 1 : 0;
    EXPECT_EQ(granted, 3);
    EXPECT_EQ(generator->_nrOfPowerUpSpawned, 3);

    StartLevel(3);  // a new level may drop them again
    granted = 0;
    for (int ball = 0; ball < 1000; ++ball) granted += generator->CanSpawnPowerUp() ? 1 : 0;
    EXPECT_EQ(granted, 3);
}

TEST_F(LevelDataTesTest, PowerUpChanceIsSixInAHundredAndOne) {
    UseRemoteConfig(R"({"powerup_drop": {"powerupUnlockLevel": 1, "powerupDropLimit": 100000}})");
    StartLevel(1);
    int granted = 0;
    for (int ball = 0; ball < 10100; ++ball) granted += generator->CanSpawnPowerUp() ? 1 : 0;
    // 600 expected; a roll of 0..99 only (upper end lost) would give 500.
    EXPECT_GT(granted, 540);
    EXPECT_LT(granted, 660);
}

TEST_F(LevelDataTesTest, PowerUpLimitOfZeroDropsNone) {
    UseRemoteConfig(R"({"powerup_drop": {"powerupUnlockLevel": 1, "powerupDropLimit": 0}})");
    StartLevel(10);
    for (int ball = 0; ball < 500; ++ball) EXPECT_FALSE(generator->CanSpawnPowerUp());
}

TEST_F(LevelDataTesTest, BossDropTagsGrowWithTheUpgrades) {
    StartLevel(6, 3, 2);  // bound 6 + int(2.2 × 5) = 17
    std::vector<bool> seen(17, false);
    for (int drop = 0; drop < 2000; ++drop) {
        generator->SpawnBallBoss();
        ASSERT_GE(generator->Ball_Tag(), 6);
        ASSERT_LT(generator->Ball_Tag(), 17);
        seen[static_cast<size_t>(generator->Ball_Tag())] = true;
    }
    EXPECT_TRUE(seen[6]);
    EXPECT_TRUE(seen[16]);
    EXPECT_EQ(generator->_nrOfSpawnedBalls, 0);
    EXPECT_EQ(generator->_nrOfSpawnedSmallBallsTotal, 0);
}

TEST_F(LevelDataTesTest, BossDropTagIsTheLevelWithoutUpgradesOrWithAZeroFactor) {
    StartLevel(9);
    generator->SpawnBallBoss();
    EXPECT_EQ(generator->Ball_Tag(), 9);

    UseRemoteConfig(R"({"danger_level": {"bossDropTagMaxMultiplier": 0}})");
    StartLevel(9, 4, 4);
    for (int drop = 0; drop < 50; ++drop) {
        generator->SpawnBallBoss();
        EXPECT_EQ(generator->Ball_Tag(), 9);
    }
}

TEST_F(LevelDataTesTest, NegativeBossDropFactorGivesTheDefaultRange) {
    UseRemoteConfig(R"({"danger_level": {"bossDropTagMaxMultiplier": -1.5}})");
    StartLevel(9, 4, 4);
    EXPECT_FLOAT_EQ(generator->bossDropTagMaxMultiplier, 2.2f);
    // 9 up to 9 + trunc(2.2 x 8) = 26, excluded.
    for (int drop = 0; drop < 50; ++drop) {
        generator->SpawnBallBoss();
        EXPECT_GE(generator->Ball_Tag(), 9);
        EXPECT_LT(generator->Ball_Tag(), 26);
    }
    EXPECT_EQ(TakeProblems().size(), 1u);
}

}  // namespace
}  // namespace Brolt
