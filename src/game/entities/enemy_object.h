#pragma once

#include <vector>

#include "game/entities/enemy_type.h"
#include "game/entities/i_enemy_type.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/routine.h"

namespace Platform {
class Collider;
}

namespace Brolt {

class CollisionDetector;
class Enemy;
class EnemyEmoji;

/// One size body of a ball (XL, L, M or S): its faces and the trigger volume that meets
/// projectiles. Exactly one body of a ball is on at a time.
class EnemyObject : public Platform::Behaviour, public IEnemyType {
public:
    EnemyType enemyType = EnemyType::S;
    CollisionDetector* collisionDetector = nullptr;
    std::vector<EnemyEmoji*> emojiList;
    Platform::GameObject* activeEmoji = nullptr;
    Platform::GameObject* activeEmojiHit = nullptr;
    Platform::GameObject* activeEmojiFreeze = nullptr;
    Platform::RoutineId cor;
    Enemy* enemy = nullptr;

    /// Switches every face's states off, then shows the default state of face `emojiIndex`.
    void Init(int emojiIndex, Enemy& ball) override;
    /// Restarts the hit face, then hands the damage to the ball.
    void TakeDamage(int damage);
    void FreezeEmojiActivate();
    /// Only while the frozen state shows.
    void FreezeEmojiDeactivate();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Follows the freeze power-up every frame.
    void Update() override;

private:
    void OnTriggerEnterEvent(Platform::Collider& other);
    Platform::Routine ShowHitEmoji();
};

}  // namespace Brolt
