#include "game/entities/shooting_behaviours.h"

#include <span>

#include "game/core/locator.h"
#include "game/entities/ammo.h"
#include "game/entities/ammo_spawner.h"
#include "platform/core/game_object.h"

namespace Brolt {
namespace {

using Platform::Vector3;

// Offsets along x from the weapon, and tilts added to the direction's x, in firing order.
constexpr float kDualShotOffsets[] = {1.5f, -1.5f};
constexpr float kTripleShotOffsets[] = {0.0f, 2.0f, -2.0f};
constexpr float kSpreadShotTilts[] = {0.0f, 0.15f, -0.15f};
// No centre projectile.
constexpr float kMultiShotOffsets[] = {1.0f, -1.0f, 3.0f, -3.0f};
constexpr float kMultiSpreadShotTilts[] = {0.0f, 0.1f, -0.1f, 0.2f, -0.2f};
constexpr float kFiveShotOffsets[] = {0.0f, 1.5f, -1.5f, 3.0f, -3.0f};

// Each projectile flies from `position` towards 150 × `direction` away; it is made active
// only after Init, so it never runs a frame at its old place.
void Fire(Vector3 position, float speed, int damage, Vector3 direction) {
    AmmoSpawner* spawner = Locator::ammoSpawner.Get();
    if (spawner == nullptr) return;
    Ammo* ammo = spawner->GetObjectFromPool();
    if (ammo == nullptr) return;
    ammo->Init(position, speed, damage, direction);
    ammo->gameObject().SetActive(true);
}

Vector3 AlongX(Vector3 from, float offset) {
    return from + Vector3(offset, 0.0f, 0.0f);
}

// One projectile per offset, in order, each from the weapon moved `offset` along x; `from`
// ends at the last one's start (the pattern's offsetPosition).
void FireFromOffsets(std::span<const float> offsets, Vector3 weaponPosition, float speed,
                     Vector3 direction, int damage, Vector3& from) {
    for (float offset : offsets) {
        from = AlongX(weaponPosition, offset);
        Fire(from, speed, damage, direction);
    }
}

// One projectile per tilt, in order, each along the direction with `tilt` added to its x. The
// tilted directions are not normalised: a projectile keeps its speed along its own line.
// `heading` ends at the last one's direction (the pattern's diagonalDirection).
void FireAlongTilts(std::span<const float> tilts, Vector3 weaponPosition, float speed,
                    Vector3 direction, int damage, Vector3& heading) {
    for (float tilt : tilts) {
        heading = AlongX(direction, tilt);
        Fire(weaponPosition, speed, damage, heading);
    }
}

}  // namespace

void SingleShot::Shoot(Vector3 weaponPosition, float speed, Vector3 direction, int damage) {
    offsetPosition = weaponPosition;
    Fire(offsetPosition, speed, damage, direction);
}

void DualShot::Shoot(Vector3 weaponPosition, float speed, Vector3 direction, int damage) {
    FireFromOffsets(kDualShotOffsets, weaponPosition, speed, direction, damage, offsetPosition);
}

void TripleShot::Shoot(Vector3 weaponPosition, float speed, Vector3 direction, int damage) {
    FireFromOffsets(kTripleShotOffsets, weaponPosition, speed, direction, damage, offsetPosition);
}

void SpreadShot::Shoot(Vector3 weaponPosition, float speed, Vector3 direction, int damage) {
    FireAlongTilts(kSpreadShotTilts, weaponPosition, speed, direction, damage, diagonalDirection);
}

void MultiShot::Shoot(Vector3 weaponPosition, float speed, Vector3 direction, int damage) {
    FireFromOffsets(kMultiShotOffsets, weaponPosition, speed, direction, damage, offsetPosition);
}

void MultiSpreadShot::Shoot(Vector3 weaponPosition, float speed, Vector3 direction, int damage) {
    FireAlongTilts(kMultiSpreadShotTilts, weaponPosition, speed, direction, damage,
                   diagonalDirection);
}

void FiveShot::Shoot(Vector3 weaponPosition, float speed, Vector3 direction, int damage) {
    FireFromOffsets(kFiveShotOffsets, weaponPosition, speed, direction, damage, offsetPosition);
}

}  // namespace Brolt
