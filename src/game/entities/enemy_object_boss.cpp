#include "game/entities/enemy_object_boss.h"

#include <optional>
#include <string>

#include "game/entities/ammo.h"
#include "game/entities/collision_detector.h"
#include "game/entities/enemy_boss.h"
#include "game/entities/enemy_emoji.h"
#include "game/entities/face_selection.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"

namespace Brolt {

void EnemyObjectBoss::Init(int emojiIndex, EnemyBoss& boss) {
    enemy = &boss;
    const std::optional<FaceStates> face = ShowOnlyFace(emojiList, emojiIndex);
    if (!face) {
        LOG_ERROR("enemy", "the boss body has no face " + std::to_string(emojiIndex) +
                               "; add one to its emojiList in the template");
    }
    const FaceStates shown = face.value_or(FaceStates{});
    activeEmoji = shown.normal;
    activeEmojiHit = shown.hit;
    activeEmojiFreeze = shown.freeze;
}

void EnemyObjectBoss::TakeDamage(int damage) {
    if (enemy != nullptr) enemy->HandleDamageTaken(damage);
}

void EnemyObjectBoss::OnEnable() {
    if (collisionDetector == nullptr) return;
    collisionDetector->TriggerEnterEvent.Remove(this, &EnemyObjectBoss::OnTriggerEnterEvent);
    collisionDetector->TriggerEnterEvent.Add(this, &EnemyObjectBoss::OnTriggerEnterEvent);
}

void EnemyObjectBoss::OnDisable() {
    if (collisionDetector == nullptr) return;
    collisionDetector->TriggerEnterEvent.Remove(this, &EnemyObjectBoss::OnTriggerEnterEvent);
}

// Trigger volumes are children of what they belong to, so a projectile is the parent of the
// collider that touched us.
void EnemyObjectBoss::OnTriggerEnterEvent(Platform::Collider& other) {
    const Platform::GameObject* parent = other.gameObject().Parent();
    if (parent == nullptr) return;
    if (const Ammo* ammo = parent->GetComponent<Ammo>()) TakeDamage(ammo->damage);
}

}  // namespace Brolt
