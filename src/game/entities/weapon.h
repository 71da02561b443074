#pragma once

#include <memory>

#include "game/entities/i_shooting_behaviour.h"
#include "platform/core/behaviour.h"

namespace Brolt {

/// The shooter's weapon: speed of its projectiles, rate, damage and firing pattern.
class Weapon : public Platform::Behaviour {
public:
    /// Projectile speed, units per second.
    float speed = 0.0f;
    /// Volleys per second.
    int fireRate = 0;
    int damage = 0;
    std::unique_ptr<IShootingBehaviour> shootingBehaviour;

    ~Weapon() override;

    virtual void Init() {}
    virtual void Init(float projectileSpeed, int volleysPerSecond, int projectileDamage) {
        (void)projectileSpeed;
        (void)volleysPerSecond;
        (void)projectileDamage;
    }
    virtual void StartFiring() {}
    virtual void StopFiring() {}
};

}  // namespace Brolt
