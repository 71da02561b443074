#include "game/core/level_data_tes.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <utility>

#include "framework/base/saturating_math.h"
#include "game/config/remote_config_manager.h"
#include "game/core/enemy_spawner.h"
#include "game/core/locator.h"
#include "game/core/player_pref_manager.h"
#include "game/entities/core_upgrades.h"
#include "game/entities/enemy.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

namespace Brolt {
namespace {

using Ondel::SaturatingMath;

constexpr int kFirstLevelBalls = 10;
constexpr float kFirstLevelStep = 2.0f;

// Potential band: from [1, 2] small balls at set-up, widening per game second up to [4, 8].
constexpr float kBandMinStart = 1.0f;
constexpr float kBandMaxStart = 2.0f;
constexpr float kBandMinGrowthPerSecond = 0.04f;
constexpr float kBandMaxGrowthPerSecond = 0.08f;
constexpr float kBandMinLimit = 4.0f;
constexpr float kBandMaxLimit = 8.0f;

constexpr float kSpawnTimerMinSeconds = 2.5f;
constexpr float kSpawnTimerMaxSeconds = 5.0f;

// Lower tag bound ramps from 10% of the upgrades at the first ball to all of them at the fifth.
constexpr float kTagRampStart = 0.1f;
constexpr float kTagRampRise = 0.9f;
constexpr float kTagRampBalls = 5.0f;
constexpr int kMinLowTag = 2;
constexpr int kTagBasePerLevel = 10;
// Every third ball (the first included) is a weaker one.
constexpr int kWeakBallInterval = 3;
constexpr int64_t kWeakBallDivisor = 4;
constexpr float kWeakBallMaxFactor = 0.9f;
constexpr int kTagRedraws = 10;
// Balls made this early in a level carry the level number as their tag.
constexpr float kLevelTagSeconds = 1.0f;
constexpr int kFinalBallTagDivisor = 4;

constexpr int kPowerUpRollMax = 100;  // inclusive
constexpr int kPowerUpRollDivisor = 20;

// The target's step shrinks by band of the new target, down to each band's floor.
constexpr float kLastBandStart = 100.0f;
constexpr float kLastBandMinStep = 0.025f;

float NextTargetStep(float a, float s) {
    if (a < 25.0f) return std::max(s - 0.1f, 1.0f);
    if (a < 50.0f) return std::max(s - 0.1f, 0.25f);
    if (a < 75.0f) return std::max(s - 0.025f, 0.1f);
    if (a < kLastBandStart) return std::max(s - 0.0125f, 0.05f);
    return std::max(s - 0.00625f, kLastBandMinStep);
}

int YieldOfSizeCode(int code) { return 1 << (code - 1); }

int PotentialWeight(EnemyType type) {
    switch (type) {
        case EnemyType::XL: return 8;
        case EnemyType::L: return 4;
        case EnemyType::M: return 2;
        case EnemyType::S: return 1;
        case EnemyType::PowerUp: return 0;
    }
    return 0;
}

}  // namespace

LevelDataTes::LevelDataTes() { ReceiveUpdates(Platform::kUpdate); }

void LevelDataTes::SetScoreLevelSource(ScoreLevelSource source) {
    scoreLevelSource = std::move(source);
}

void LevelDataTes::Start() {
    _shuffleBagBallValueMultipliers.Clear();
    _shuffleBagBallValueMultipliers.Add(0.02f, 10);
    _shuffleBagBallValueMultipliers.Add(0.05f, 4);
    _shuffleBagBallValueMultipliers.Add(0.08f, 2);
    _shuffleBagBallValueMultipliers.Add(0.11f, 1);

    // No code 1: single S balls only come from shrinking to what the level still needs.
    _shuffleBagBallSizes.Clear();
    _shuffleBagBallSizes.Add(2, 4);
    _shuffleBagBallSizes.Add(3, 4);
    _shuffleBagBallSizes.Add(4, 2);
}

void LevelDataTes::Update() {
    float d = Platform::Time::SmoothDeltaTime();
    _playTimeInLevel += d;
    _spawnTimer -= d;
    _minNrOfBalls = std::min(_minNrOfBalls + kBandMinGrowthPerSecond * d, kBandMinLimit);
    _maxNrOfBalls = std::min(_maxNrOfBalls + kBandMaxGrowthPerSecond * d, kBandMaxLimit);
}

void LevelDataTes::SetData() {
    Brolt::LevelDesign design = RemoteConfigManager::LevelDesign();
    tagMinMultiplier = design.tagMinMultiplier;
    tagMaxMultBoost = design.tagMaxMultBoost;
    tagMaxMultiplier1 = design.tagMaxMultiplier1;
    tagMaxMultiplier2 = design.tagMaxMultiplier2;
    Brolt::PowerupDrop powerupDrop = RemoteConfigManager::PowerupDropValues();
    powerupUnlockLevel = powerupDrop.powerupUnlockLevel;
    powerupDropLimit = powerupDrop.powerupDropLimit;
    bossDropTagMaxMultiplier = RemoteConfigManager::DangerLevel().bossDropTagMaxMultiplier;

    _spawnTimer = 0.0f;
    _nrOfPowerUpSpawned = 0;
    _playTimeInLevel = 0.0f;
    _minNrOfBalls = kBandMinStart;
    _maxNrOfBalls = kBandMaxStart;
    _nrOfSpawnedSmallBallsTotal = 0;
    _nrOfSpawnedBalls = 0;

    currentLevel = PlayerPrefManager::GetInt(PlayerPrefManager::CURRENT_LEVEL);
    ballsNeededInCurrentLevel = CalcBallsNeededForLevel(currentLevel);

    // Upgrade levels edited near int's limit saturate instead of wrapping negative.
    bulletFrequencyUpgradesBought = SaturatingMath::Add(CoreUpgrades::CurrentFireRate(), 1);
    bulletPowerUpgradesBought = SaturatingMath::Add(CoreUpgrades::CurrentDamage(), 1);
    tagMaxMultiplier = CoreUpgrades::CurrentFireRateAndDamage() < tagMaxMultBoost
                           ? tagMaxMultiplier1
                           : tagMaxMultiplier2;

    bulletsPerSecond =
        static_cast<float>(int64_t{initialFireFrequency} + bulletFrequencyUpgradesBought);
    firePowerAtStartOfLevel =
        initialFirePower + additionalFirePowerPerUpgrade * static_cast<float>(bulletPowerUpgradesBought);
    // Single precision, left to right: the ceilings of levels 1, 2 and 3 (2, 9, 403) depend on it.
    float ceiling = tagMaxMultiplier * firePowerAtStartOfLevel;
    ceiling = ceiling * bulletsPerSecond;
    maxBallValue = SaturatingMath::TruncateToInt(ceiling);

    isFinalBall = false;
}

bool LevelDataTes::IsNewEnemyAvailable() const {
    return _nrOfSpawnedSmallBallsTotal < ballsNeededInCurrentLevel;
}

bool LevelDataTes::CanSpawnNewEnemy() {
    float potential = static_cast<float>(CountPotentialNrOfBalls());
    if (potential >= _maxNrOfBalls) return false;
    if (_spawnTimer > 0.0f && !(_minNrOfBalls > potential)) return false;
    _spawnTimer = Platform::Random::Range(kSpawnTimerMinSeconds, kSpawnTimerMaxSeconds);
    return true;
}

bool LevelDataTes::CanSpawnPowerUp() {
    if (currentLevel < powerupUnlockLevel) return false;
    if (_nrOfPowerUpSpawned >= powerupDropLimit) return false;
    if (Platform::Random::Range(0, kPowerUpRollMax + 1) % kPowerUpRollDivisor != 0) return false;
    ++_nrOfPowerUpSpawned;
    return true;
}

void LevelDataTes::SpawnBall() {
    const int f = bulletFrequencyUpgradesBought;
    const int w = bulletPowerUpgradesBought;
    const int level = currentLevel;
    const int n = _nrOfSpawnedBalls;
    const int remaining = ballsNeededInCurrentLevel - _nrOfSpawnedSmallBallsTotal;

    scoreLevel = scoreLevelSource ? scoreLevelSource() : 0;

    float r = static_cast<float>(n) / kTagRampBalls;
    float ramp = r < 0.0f ? kTagRampStart : kTagRampStart + kTagRampRise * std::min(r, 1.0f);
    int low = std::max(kMinLowTag,
                       SaturatingMath::TruncateToInt(ramp * static_cast<float>(int64_t{f} + w)));

    int k = n == 0 ? 2 : _shuffleBagBallSizes.Next();
    // Stops at 1 even when nothing is left to yield (a call after the target was reached), so
    // the code never leaves 1..4. Pinned by LevelDataTesTest.SizeShrinksToWhatTheLevelStillNeeds.
    while (k > 1 && YieldOfSizeCode(k) > remaining) --k;
    k = std::max(k, 1);

    float q = _shuffleBagBallValueMultipliers.Next();

    int64_t e = scoreLevel + int64_t{kTagBasePerLevel} * level;
    if (n % kWeakBallInterval == 0) {
        e = std::max(e / kWeakBallDivisor, int64_t{low} + 1);
        q = std::min(q, kWeakBallMaxFactor);
    }

    int high = std::max(low, SaturatingMath::TruncateToInt(q * static_cast<float>(e)));
    high = SaturatingMath::TruncateToInt(firePowerAtStartOfLevel * static_cast<float>(high));
    // At int's limit the range is the level alone.
    if (level >= high) high = SaturatingMath::Add(level, 1);

    int g = Platform::Random::Range(level, high);
    for (int redraw = 0; redraw < kTagRedraws && g > maxBallValue; ++redraw) {
        g = Platform::Random::Range(level, high);
    }

    float v = Platform::Random::Range(tagMinMultiplier * static_cast<float>(g),
                                      static_cast<float>(int64_t{maxBallValue} + level));
    int t = _playTimeInLevel > kLevelTagSeconds ? SaturatingMath::TruncateToInt(v) : level;

    int yield = YieldOfSizeCode(k);
    int total = _nrOfSpawnedSmallBallsTotal + yield;

    ball_Size = k;
    ball_Tag = total < ballsNeededInCurrentLevel ? t : std::max(t / kFinalBallTagDivisor, 1);

    _nrOfSpawnedSmallBallsTotal = total;
    _nrOfSpawnedBalls = n + 1;

    if (total + yield >= ballsNeededInCurrentLevel) isFinalBall = true;
}

void LevelDataTes::SpawnBallBoss() {
    const int upgrades = CoreUpgrades::CurrentFireRateAndDamage();
    const int bound = SaturatingMath::Add(
        currentLevel,
        SaturatingMath::TruncateToInt(bossDropTagMaxMultiplier * static_cast<float>(upgrades)));
    // A bound at or below the level (a zero or negative configured factor) gives the level
    // itself rather than a mirrored range below it.
    ball_Tag = bound > currentLevel ? Platform::Random::Range(currentLevel, bound) : currentLevel;
}

EnemyType LevelDataTes::Ball_Size() const {
    switch (ball_Size) {
        case 4: return EnemyType::XL;
        case 3: return EnemyType::L;
        case 2: return EnemyType::M;
        default: return EnemyType::S;
    }
}

int LevelDataTes::CalcBallsNeededForLevel(int levelNr) const {
    if (levelNr <= 1) return kFirstLevelBalls;
    float a = static_cast<float>(kFirstLevelBalls);
    float s = kFirstLevelStep;
    int64_t steps = int64_t{levelNr} - 1;
    // Stepped one by one until the step rests on the last band's floor (a few thousand steps
    // at most); from then on every step adds the same float.
    while (steps > 0 && !(a >= kLastBandStart && s == kLastBandMinStep)) {
        a = a + s;
        s = NextTargetStep(a, s);
        --steps;
    }
    // A stored level near int's limit would take billions of steps: within one binade of a,
    // a + s always rounds to the same increment, so whole runs are taken at once. Pinned
    // against the plain loop by LevelDataTesTest.TargetOfAnyLevelMatchesTheStepByStepCurve.
    while (steps > 0) {
        const float next = a + s;
        const double increment = static_cast<double>(next) - static_cast<double>(a);
        if (increment <= 0.0) break;  // a has stopped growing: the step is below half an ulp.
        int exponent = 0;
        std::frexp(a, &exponent);
        const double binadeEnd = std::ldexp(1.0, exponent);
        // Steps whose rounded sums surely stay below the binade's end, where the ulp doubles.
        const int64_t safeSteps =
            static_cast<int64_t>((binadeEnd - static_cast<double>(a)) / increment) - 1;
        if (safeSteps < 1) {
            a = next;
            --steps;
            continue;
        }
        const int64_t taken = std::min(safeSteps, steps);
        a = static_cast<float>(static_cast<double>(a) + static_cast<double>(taken) * increment);
        steps -= taken;
    }
    return static_cast<int>(a);
}

int LevelDataTes::CountPotentialNrOfBalls() const {
    EnemySpawner* spawner = Locator::enemySpawner.Get();
    assert(spawner != nullptr && "Locator::enemySpawner is empty; the game scene sets it in Main");
    if (spawner == nullptr) return 0;
    int potential = 0;
    for (const Enemy* enemy : spawner->GetActiveEnemyList()) {
        potential += PotentialWeight(enemy->GetEnemyType());
    }
    return potential;
}

}  // namespace Brolt
