#pragma once

#include <vector>

#include "game/entities/enemy_type.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/routine.h"

namespace Platform {
class Collider;
}

namespace Brolt {

class CollisionDetector;
class EnemyBoss;
class EnemyEmoji;

/// The boss's body: its faces and the trigger volume that meets projectiles. It shows no hit
/// and no frozen face.
class EnemyObjectBoss : public Platform::Behaviour {
public:
    EnemyType enemyType = EnemyType::XL;
    CollisionDetector* collisionDetector = nullptr;
    std::vector<EnemyEmoji*> emojiList;
    Platform::GameObject* activeEmoji = nullptr;
    Platform::GameObject* activeEmojiHit = nullptr;
    Platform::GameObject* activeEmojiFreeze = nullptr;
    /// Never started: the boss has no hit face.
    Platform::RoutineId cor;
    EnemyBoss* enemy = nullptr;

    /// Switches every face's states off, then shows the default state of face `emojiIndex`.
    void Init(int emojiIndex, EnemyBoss& boss);
    /// Hands the damage to the boss.
    void TakeDamage(int damage);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTriggerEnterEvent(Platform::Collider& other);
};

}  // namespace Brolt
