#pragma once

#include <memory>

#include "game/entities/enemy_type.h"
#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/vector.h"

namespace Platform {
class Image;
class Rigidbody;
class Slider;
class Transform;
class WorldText;
}  // namespace Platform

namespace Brolt {

class EnemyObject;
class IEnemyMovable;

/// A ball of the field: one of four size bodies, its tag (hit points), its movement strategy
/// and its death (split, kill, drops). Pooled by EnemySpawner; never destroyed during a run.
class Enemy : public Platform::Behaviour {
public:
    /// Raised when an S ball dies.
    static Platform::Event<> EnemyDestroyed;

    EnemyObject* xlEnemyObject = nullptr;
    EnemyObject* lEnemyObject = nullptr;
    EnemyObject* mEnemyObject = nullptr;
    EnemyObject* sEnemyObject = nullptr;
    Platform::WorldText* tagNumberText = nullptr;
    Platform::Image* tagNumberImage = nullptr;
    Platform::Slider* healthSlider = nullptr;
    Platform::Rigidbody* rb = nullptr;
    Platform::Transform* enemyHUDCanvas = nullptr;
    Platform::Vector3 xlScale{20.0f, 20.0f, 20.0f};
    Platform::Vector3 lScale{15.0f, 15.0f, 15.0f};
    Platform::Vector3 mScale{11.0f, 11.0f, 11.0f};
    Platform::Vector3 sScale{7.0f, 7.0f, 7.0f};
    EnemyType activeEnemyType = EnemyType::S;
    int tagNumber = 0;
    int currentTagNumber = 0;
    int smallEnemyCount = 0;
    int enemyId = 0;
    int emojiIndex = 0;
    /// Shared so that a strategy outlives its replacement while its routine unwinds.
    std::shared_ptr<IEnemyMovable> movable;

    /// Launches a roster or power-up ball: it glides in from a side edge.
    void InitBouncing(EnemyType enemyType, int launchId, int tag);
    /// Launches one half of a split, thrown from `spawnPosition` towards `direction`'s side.
    void InitSplit(EnemyType enemyType, int launchId, Platform::Vector3 spawnPosition,
                   Platform::Vector3 direction, int tag);
    /// Launches a ball at `spawnPos` with no new strategy (the boss's drops); the strategy it
    /// kept is ended first, so the ball is always in free flight.
    void InitSpawn(EnemyType enemyType, int launchId, int tag, Platform::Vector3 spawnPos);
    void Init(EnemyType enemyType, int launchId, int tag);
    /// Shows `tagNum` and its share of the launch tag.
    void UpdateHealth(int tagNum);
    void HandleDamageTaken(int damageTaken);
    /// The death: sound, split or kill and drops, effects, back to the pool.
    void EmojiDestroyed();
    void SpawnCup();
    void SpawnCoin();
    void SpawnGem();
    void SpawnPowerUp();

    EnemyType GetEnemyType() const { return activeEnemyType; }
    int GetTagNumber() const { return tagNumber; }
    int GetSmallEnemyCount() const { return smallEnemyCount; }
    int GetEmojiIndex() const { return emojiIndex; }
    Platform::Rigidbody* GetRigidbody() const { return rb; }

protected:
    void Awake() override;
    /// Keeps the tag upright.
    void Update() override;

private:
    EnemyObject* BodyFor(EnemyType type) const;
};

}  // namespace Brolt
