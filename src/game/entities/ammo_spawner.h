#pragma once

#include "game/core/pooled_spawner.h"

namespace Brolt {

class Ammo;

/// The projectile pool, built from the Locator's projectile template; it has no reset:
/// projectiles in flight when a level ends fly on until they are disposed of.
class AmmoSpawner : public PooledSpawner<Ammo> {
protected:
    const Platform::Template& ItemTemplate() const override;
};

}  // namespace Brolt
