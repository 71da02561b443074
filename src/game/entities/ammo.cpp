#include "game/entities/ammo.h"

#include "framework/base/ui_feedback.h"
#include "game/core/locator.h"
#include "game/entities/ammo_spawner.h"
#include "game/entities/ceiling.h"
#include "game/entities/collision_detector.h"
#include "game/entities/enemy_object.h"
#include "game/entities/enemy_object_boss.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"

namespace Brolt {
namespace {

// The projectile aims at a point this many directions away and stops there.
constexpr float kTargetDistance = 150.0f;

// Trigger volumes are children of the body they belong to, so the body is the parent.
bool IsHittableBody(const Platform::GameObject& body) {
    return body.GetComponent<EnemyObject>() != nullptr ||
           body.GetComponent<EnemyObjectBoss>() != nullptr;
}

}  // namespace

void Ammo::Awake() {
    ReceiveUpdates(Platform::kUpdate);
}

void Ammo::OnEnable() {
    if (collisionDetector == nullptr) return;
    collisionDetector->TriggerEnterEvent.Remove(this, &Ammo::OnTriggerEnterEvent);
    collisionDetector->TriggerEnterEvent.Add(this, &Ammo::OnTriggerEnterEvent);
    collisionDetector->TriggerExitEvent.Remove(this, &Ammo::OnTriggerExitEvent);
    collisionDetector->TriggerExitEvent.Add(this, &Ammo::OnTriggerExitEvent);
}

void Ammo::OnDisable() {
    if (collisionDetector == nullptr) return;
    collisionDetector->TriggerEnterEvent.Remove(this, &Ammo::OnTriggerEnterEvent);
    collisionDetector->TriggerExitEvent.Remove(this, &Ammo::OnTriggerExitEvent);
}

void Ammo::Init(Platform::Vector3 spawnPosition, float projectileSpeed, int projectileDamage,
                Platform::Vector3 flightDirection) {
    damage = projectileDamage;
    speed = projectileSpeed;
    transform().SetPosition(spawnPosition);
    targetPosition = transform().Position() + flightDirection * kTargetDistance;
}

void Ammo::Update() {
    Platform::Transform& own = transform();
    own.SetPosition(Platform::Vector3::MoveTowards(own.Position(), targetPosition,
                                                   speed * Platform::Time::DeltaTime()));
}

void Ammo::OnTriggerEnterEvent(Platform::Collider& other) {
    const Platform::GameObject* parent = other.gameObject().Parent();
    if (parent == nullptr) return;
    // The ball takes the damage in its own handler of this same contact.
    if (IsHittableBody(*parent)) {
        if (Ondel::UIFeedback* feedback = Ondel::UIFeedback::Instance())
            feedback->PlayHapticMedium();
        ReturnToPool();
    }
    if (parent->GetComponent<Ceiling>() != nullptr) ReturnToPool();
}

void Ammo::OnTriggerExitEvent(Platform::Collider& other) {
    (void)other;
}

void Ammo::ReturnToPool() {
    if (AmmoSpawner* spawner = Locator::ammoSpawner.Get()) {
        spawner->AddObjectBackToPool(this);
    } else {
        gameObject().SetActive(false);
    }
}

}  // namespace Brolt
