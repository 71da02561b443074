#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/vector.h"

namespace Platform {
class Collider;
}

namespace Brolt {

class CollisionDetector;

/// A pooled projectile: flies straight to a point 150 directions away until its first
/// contact with a ball body, a boss body or the ceiling.
class Ammo : public Platform::Behaviour {
public:
    /// On the child trigger volume, so others find the projectile as the collider's parent.
    CollisionDetector* collisionDetector = nullptr;
    float speed = 0.0f;
    Platform::Vector3 direction;
    int damage = 0;
    Platform::Vector3 targetPosition;

    void Init(Platform::Vector3 spawnPosition, float projectileSpeed, int projectileDamage,
              Platform::Vector3 flightDirection);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnTriggerEnterEvent(Platform::Collider& other);
    void OnTriggerExitEvent(Platform::Collider& other);
    void ReturnToPool();
};

}  // namespace Brolt
