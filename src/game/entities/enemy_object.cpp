#include "game/entities/enemy_object.h"

#include <cassert>
#include <optional>

#include "game/core/locator.h"
#include "game/entities/ammo.h"
#include "game/entities/collision_detector.h"
#include "game/entities/enemy.h"
#include "game/entities/enemy_emoji.h"
#include "game/entities/face_selection.h"
#include "game/entities/power_ups.h"
#include "platform/physics/collider.h"

namespace Brolt {
namespace {

constexpr float kHitFaceSeconds = 1.0f;

void SetShown(Platform::GameObject* state, bool shown) {
    if (state != nullptr) state->SetActive(shown);
}

bool IsShown(const Platform::GameObject* state) {
    return state != nullptr && state->ActiveSelf();
}

bool IsFreezeActive() {
    const PowerUps* powerUps = Locator::powerUps.Get();
    return powerUps != nullptr && powerUps->freezeActivated;
}

}  // namespace

void EnemyObject::Awake() {
    ReceiveUpdates(Platform::kUpdate);
}

void EnemyObject::OnEnable() {
    if (collisionDetector == nullptr) return;
    collisionDetector->TriggerEnterEvent.Remove(this, &EnemyObject::OnTriggerEnterEvent);
    collisionDetector->TriggerEnterEvent.Add(this, &EnemyObject::OnTriggerEnterEvent);
}

void EnemyObject::OnDisable() {
    if (collisionDetector == nullptr) return;
    collisionDetector->TriggerEnterEvent.Remove(this, &EnemyObject::OnTriggerEnterEvent);
}

void EnemyObject::Update() {
    if (IsFreezeActive()) {
        FreezeEmojiActivate();
    } else {
        FreezeEmojiDeactivate();
    }
}

void EnemyObject::Init(int emojiIndex, Enemy& ball) {
    enemy = &ball;
    const std::optional<FaceStates> face = ShowOnlyFace(emojiList, emojiIndex);
    assert(face.has_value() &&
           "the body's emojiList does not reach the face index its ball type uses");
    const FaceStates shown = face.value_or(FaceStates{});
    activeEmoji = shown.normal;
    activeEmojiHit = shown.hit;
    activeEmojiFreeze = shown.freeze;
}

void EnemyObject::TakeDamage(int damage) {
    if (!cor.IsNull()) StopCoroutine(cor);
    cor = StartCoroutine(ShowHitEmoji());
    if (enemy != nullptr) enemy->HandleDamageTaken(damage);
}

void EnemyObject::FreezeEmojiActivate() {
    SetShown(activeEmoji, false);
    SetShown(activeEmojiHit, false);
    SetShown(activeEmojiFreeze, true);
}

void EnemyObject::FreezeEmojiDeactivate() {
    if (!IsShown(activeEmojiFreeze)) return;
    SetShown(activeEmoji, true);
    SetShown(activeEmojiFreeze, false);
}

void EnemyObject::OnTriggerEnterEvent(Platform::Collider& other) {
    Platform::GameObject* parent = other.gameObject().Parent();
    if (parent == nullptr) return;
    if (const Ammo* projectile = parent->GetComponent<Ammo>()) TakeDamage(projectile->damage);
}

Platform::Routine EnemyObject::ShowHitEmoji() {
    if (IsFreezeActive()) co_return;
    SetShown(activeEmoji, false);
    SetShown(activeEmojiHit, true);
    co_await Platform::WaitForSeconds(kHitFaceSeconds);
    SetShown(activeEmojiHit, false);
    // A freeze that began during the wait owns the face now; showing the default face as well
    // would put two faces on the ball until the next frame's freeze check.
    if (!IsShown(activeEmojiFreeze)) SetShown(activeEmoji, true);
}

}  // namespace Brolt
