#pragma once

#include "game/entities/weapon.h"
#include "platform/core/routine.h"

namespace Platform {
class Animator;
class ParticleSystem;
}  // namespace Platform

namespace Brolt {

/// The weapon of every shooter: rate and damage from the core upgrades, pattern from the
/// equipped shooter, volleys on game time while firing.
class PlayerWeaponNormal : public Weapon {
public:
    static constexpr const char* HAND_JITTER = "HAND_JITTER";

    Platform::ParticleSystem* fireParticles = nullptr;
    Platform::Animator* animator = nullptr;
    Platform::RoutineId cor;

    /// At every level start and revive: rate, damage, muzzle offset and pattern.
    void Init() override;
    void StartFiring() override;
    void StopFiring() override;
    void SetWeaponPosition();
    void SetShootingBehaviour();

protected:
    void Awake() override;

private:
    Platform::Routine FireWeapon();
};

}  // namespace Brolt
