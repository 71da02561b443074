#pragma once

#include <memory>

#include "game/entities/enemy_type.h"
#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/vector.h"

namespace Platform {
class Image;
class Slider;
class Transform;
class WorldText;
}  // namespace Platform

namespace Brolt {

class EnemyObjectBoss;
class IEnemyMovable;

/// The boss of a boss level: one XL body that floats by tweens (no physics body), a tag that
/// every hit lowers and that feeds the level's progress, and a death that drops coins and maybe
/// a cup. Built from the boss template and destroyed when it dies; never pooled.
class EnemyBoss : public Platform::Behaviour {
public:
    /// Raised when the boss dies.
    static Platform::Event<> EnemyDestroyed;

    EnemyObjectBoss* xlEnemyObject = nullptr;
    Platform::WorldText* tagNumberText = nullptr;
    /// Kept switched off; updated all the same.
    Platform::Image* tagNumberImage = nullptr;
    /// Kept switched off; updated all the same.
    Platform::Slider* healthSlider = nullptr;
    Platform::Transform* enemyHUDCanvas = nullptr;
    Platform::Vector3 xlScale{20.0f, 20.0f, 20.0f};
    EnemyType activeEnemyType = EnemyType::XL;
    int tagNumber = 0;
    int currentTagNumber = 0;
    int smallEnemyCount = 0;
    int emojiIndex = 0;
    /// Shared so that the flight keeps its strategy alive while its routine unwinds.
    std::shared_ptr<IEnemyMovable> movable;

    EnemyBoss();

    /// Gives the boss its floating flight, then Init. The id is not kept. Call on an active
    /// boss: the flight is a routine on it.
    void InitMovment(EnemyType enemyType, int enemyId, int tag);
    void Init(EnemyType enemyType, int enemyId, int tag);
    /// Shows `tagNum` and its share of the full tag.
    void UpdateHealth(int tagNum);
    /// A projectile's hit; ignored while the shooter is paused. Adds to the level's score.
    void HandleDamageTaken(int damageTaken);
    /// The death: kill counted, drops, effect, flight stopped, object destroyed at the end of
    /// the frame.
    void EmojiDestroyed();
    void SpawnCup();
    /// One coin per value of the coin generator, shown 0.2 s apart.
    void SpawnCoin();

    EnemyType GetEnemyType() const { return activeEnemyType; }
    int GetTagNumber() const { return tagNumber; }
    int GetSmallEnemyCount() const { return smallEnemyCount; }
    int GetEmojiIndex() const { return emojiIndex; }

protected:
    /// Keeps the tag upright.
    void Update() override;

private:
    bool isDead = false;
};

}  // namespace Brolt
