#pragma once

#include <utility>
#include <vector>

#include "game/entities/currency_type.h"
#include "platform/core/vector.h"

namespace Platform {
class Scene;
}  // namespace Platform

namespace Brolt {
class Ammo;
class CurrencySpawner;
}  // namespace Brolt

namespace Testing {

/// A projectile as the ammo template builds it, flying at 40 u/s from `from` along
/// `direction`: a kinematic root "Ammo" carrying Ammo and a child "Trigger" (sphere of radius
/// 0.5 on the Ammo layer, CollisionDetector), subscribed as a pooled projectile is.
Brolt::Ammo& FireTestProjectile(Platform::Scene& scene, Platform::Vector3 from,
                                Platform::Vector3 direction, int damage);

/// The type and value of every pick-up that `pool` has out, in the pool's order.
std::vector<std::pair<Brolt::CurrencyType, int>> ActivePickups(const Brolt::CurrencySpawner& pool);

}  // namespace Testing
