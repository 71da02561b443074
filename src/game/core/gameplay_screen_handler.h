#pragma once

#include "game/entities/enemy_type.h"
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/vector.h"

namespace Platform {
class Canvas;
class GameObject;
}  // namespace Platform

namespace Brolt {

class BackgroundAnimation;
class Enemy;
class EnemyBoss;
class LeaderboardCanvas;

/// The gameplay screen and the level controller: runs one level from its start to its win or
/// loss, counts kills and progress and splits dying balls.
class GameplayScreenHandler : public Platform::Behaviour {
public:
    Platform::Canvas* backgroundCanvas = nullptr;
    Platform::Canvas* HUDCanvas = nullptr;
    Platform::GameObject* iceFrost = nullptr;
    Platform::GameObject* finalBallText = nullptr;
    Platform::GameObject* tutorialPanel = nullptr;
    BackgroundAnimation* backgroundAnimation = nullptr;
    /// The boss of a boss level while it exists.
    Platform::Handle<EnemyBoss> enemyBoss;
    /// The league table the post-game sequence climbs; set in the scene.
    Platform::Handle<LeaderboardCanvas> leaderboardCanvas;
    int currentLevel = 0;
    int currentEnemyIndex = 0;
    int levelKills = 0;
    int cumulativeLevelKills = 0;
    int smallEnemiesDestroyed = 0;
    int currentLevelScore = 0;
    int totalLevelScore = 0;
    float levelProgress = 0.0f;
    bool levelCompleted = false;
    bool firstTouchDown = false;
    bool finalBallTextShown = false;
    bool isBossLevel = false;
    Platform::RoutineId enemySpawningCor;
    Platform::RoutineId levelCompletionCor;
    int rateUsGameplayCompletionsCount = 0;
    int powerSmileyBaseTag = 0;
    float powerSmileyTagMultiplier = 0.0f;
    int bossLevelFirstOccurence = 0;
    int bossLevelInterval = 0;
    int bossBaseTag = 0;
    float bossTagUpgradesMultiplier = 0.0f;

    /// From the gameplay state's Enter with the stored level; resumes after a revive.
    void StartLevel(int levelNum);
    /// An S ball died.
    void EnemyDestroyed(int enemyId);
    /// A ball other than a power-up ball, or the boss, died.
    void IncrementKills();
    /// Launches the two halves of a dying XL, L or M ball.
    void SplitEnemy(Enemy& lastEnemy, int lastEnemyId, Platform::Vector3 spawnPosition);
    void UpdateLevelProgress();
    /// The player has died.
    void LevelFailed();
    void EndLevel();
    void ResetLevel();
    void MoveScreenUp();
    void MoveScreenDown(float duration);
    bool IsBossLevel() const { return isBossLevel; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Back from the background during play: the banner comes back.
    void OnApplicationResumed();
    void StartNewLevel(int levelNum);
    void PlayMusic();
    void StartSpawning();
    void StopSpawning();
    void StartBackgroundAnimation();
    void LaunchBall(EnemyType type, int enemyId, int tag);
    void RestartCompletionCheck();
    void LevelCompleted();
    /// The boss rule; an interval of 0 leaves only the first occurrence.
    bool IsBossLevelNumber(int levelNum) const;
    Platform::Routine SpawnEnemiesRoutine();
    Platform::Routine StartSpawningBoss();
    /// The boss's full tag on level `levelNum`, saturated at int's limits; 0 with an interval
    /// of 0.
    int BossTotal(int levelNum) const;
    Platform::Routine ShowFinalBallText();
    Platform::Routine LevelCompletionCheck();
    Platform::Routine PostGameplayEffects();
    Platform::Routine PullInPickups();
    Platform::Routine ShowBossRewards();
    Platform::Routine ShowLeaderboardClimb();
};

}  // namespace Brolt
