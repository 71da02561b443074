#include "game/entities/enemy_object_boss.h"

#include <string>

#include "game/entities/ammo.h"
#include "game/entities/collision_detector.h"
#include "game/entities/enemy_boss.h"
#include "game/entities/enemy_emoji.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"

namespace Brolt {
namespace {

void SetActiveIfAny(Platform::GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

}  // namespace

void EnemyObjectBoss::Init(int emojiIndex, EnemyBoss& boss) {
    enemy = &boss;
    for (EnemyEmoji* face : emojiList) {
        if (face == nullptr) continue;
        SetActiveIfAny(face->emojiDefault, false);
        SetActiveIfAny(face->emojiHit, false);
        SetActiveIfAny(face->emojiFreeze, false);
    }
    if (emojiIndex < 0 || emojiIndex >= static_cast<int>(emojiList.size()) ||
        emojiList[static_cast<size_t>(emojiIndex)] == nullptr) {
        LOG_ERROR("enemy", "the boss body has no face " + std::to_string(emojiIndex) +
                               "; add one to its emojiList in the template");
        activeEmoji = activeEmojiHit = activeEmojiFreeze = nullptr;
        return;
    }
    EnemyEmoji& face = *emojiList[static_cast<size_t>(emojiIndex)];
    activeEmoji = face.emojiDefault;
    activeEmojiHit = face.emojiHit;
    activeEmojiFreeze = face.emojiFreeze;
    SetActiveIfAny(activeEmoji, true);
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
