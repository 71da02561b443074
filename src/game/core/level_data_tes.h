#pragma once

#include <cstdint>
#include <functional>

#include "game/core/shuffle_bag.h"
#include "game/entities/enemy_type.h"
#include "platform/core/behaviour.h"

namespace Brolt {

/// Makes up a level's balls one at a time: whether one may enter now, its size and its tag.
/// The level controller drives it from the main thread. Fields starting with '_' are its
/// working state: read them, do not write them outside tests.
class LevelDataTes : public Platform::Behaviour {
public:
    /// Where SpawnBall reads the current level score from; unset reads 0.
    using ScoreLevelSource = std::function<int64_t()>;

    int currentLevel = 1;
    int bulletFrequencyUpgradesBought = 1;
    int bulletPowerUpgradesBought = 1;
    int64_t scoreLevel = 0;
    float _minNrOfBalls = 0.0f;
    float _maxNrOfBalls = 0.0f;
    ShuffleBag<float> _shuffleBagBallValueMultipliers;
    ShuffleBag<int> _shuffleBagBallSizes;
    int ballsNeededInCurrentLevel = 0;
    int _nrOfSpawnedSmallBallsTotal = 0;
    int _nrOfSpawnedBalls = 0;
    int _nrOfPowerUpSpawned = 0;
    float _playTimeInLevel = 0.0f;
    float _spawnTimer = 0.0f;
    int ball_Size = 0;
    int ball_Tag = 0;
    bool isFinalBall = false;
    float bulletsPerSecond = 0.0f;
    float firePowerAtStartOfLevel = 0.0f;
    /// Set in the scene.
    int initialFireFrequency = 3;
    /// Set in the scene.
    float initialFirePower = 1.0f;
    /// Set in the scene.
    float additionalFirePowerPerUpgrade = 0.1f;
    int maxBallValue = 0;
    float tagMaxMultiplier = 0.66f;
    float tagMinMultiplier = 0.0f;
    int tagMaxMultBoost = 0;
    float tagMaxMultiplier1 = 0.0f;
    float tagMaxMultiplier2 = 0.0f;
    int powerupUnlockLevel = 0;
    int powerupDropLimit = 0;
    float bossDropTagMaxMultiplier = 0.0f;

    LevelDataTes();

    /// The level controller hands in its level score here; null goes back to reading 0.
    void SetScoreLevelSource(ScoreLevelSource source);

    /// Starts the level stored in CURRENT_LEVEL: reads the configuration records and the
    /// stored upgrades, resets counters, clocks and band. Not called when a revived level resumes.
    void SetData();
    /// True while the balls released so far yield fewer small balls than the level needs.
    bool IsNewEnemyAvailable() const;
    /// Whether a ball may enter this frame; a yes restarts the spawn timer.
    bool CanSpawnNewEnemy();
    /// Whether a power-up ball follows the ball just made; a yes counts it.
    bool CanSpawnPowerUp();
    /// Makes the next regular ball (size, tag, final flag) and counts it.
    void SpawnBall();
    /// Sets the tag of a small ball dropped by the boss; counts nothing.
    void SpawnBallBoss();

    /// The last ball's size code as a type: 4 XL, 3 L, 2 M, anything else S.
    EnemyType Ball_Size() const;
    int Ball_Tag() const;
    bool IsFinalBall() const;

    /// The level's target in small balls; 10 for level 1 and below.
    int CalcBallsNeededForLevel(int levelNr) const;
    /// Small balls the active pooled balls will still yield (the boss is not pooled).
    int CountPotentialNrOfBalls() const;

protected:
    void Start() override;
    /// Advances the clocks on the smoothed, scaled frame time.
    void Update() override;

private:
    ScoreLevelSource scoreLevelSource;
};

inline int LevelDataTes::Ball_Tag() const { return ball_Tag; }
inline bool LevelDataTes::IsFinalBall() const { return isFinalBall; }

}  // namespace Brolt
