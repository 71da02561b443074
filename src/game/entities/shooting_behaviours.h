#pragma once

#include "game/entities/i_shooting_behaviour.h"

namespace Brolt {

// The seven firing patterns, by ShooterType. Offsets are along x from the weapon; spreads
// tilt the direction passed in.

class SingleShot final : public IShootingBehaviour {
public:
    Platform::Vector3 offsetPosition;
    void Shoot(Platform::Vector3 weaponPosition, float speed, Platform::Vector3 direction,
               int damage) override;
};

class DualShot final : public IShootingBehaviour {
public:
    Platform::Vector3 offsetPosition;
    void Shoot(Platform::Vector3 weaponPosition, float speed, Platform::Vector3 direction,
               int damage) override;
};

class TripleShot final : public IShootingBehaviour {
public:
    Platform::Vector3 offsetPosition;
    void Shoot(Platform::Vector3 weaponPosition, float speed, Platform::Vector3 direction,
               int damage) override;
};

class SpreadShot final : public IShootingBehaviour {
public:
    Platform::Vector3 diagonalDirection;
    void Shoot(Platform::Vector3 weaponPosition, float speed, Platform::Vector3 direction,
               int damage) override;
};

class MultiShot final : public IShootingBehaviour {
public:
    Platform::Vector3 offsetPosition;
    void Shoot(Platform::Vector3 weaponPosition, float speed, Platform::Vector3 direction,
               int damage) override;
};

class MultiSpreadShot final : public IShootingBehaviour {
public:
    Platform::Vector3 diagonalDirection;
    void Shoot(Platform::Vector3 weaponPosition, float speed, Platform::Vector3 direction,
               int damage) override;
};

class FiveShot final : public IShootingBehaviour {
public:
    Platform::Vector3 offsetPosition;
    void Shoot(Platform::Vector3 weaponPosition, float speed, Platform::Vector3 direction,
               int damage) override;
};

}  // namespace Brolt
