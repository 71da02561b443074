#include "game/entities/ammo_spawner.h"

#include "game/core/locator.h"
#include "game/entities/ammo.h"

namespace Brolt {

const Platform::Template& AmmoSpawner::ItemTemplate() const {
    return Locator::ammoTemplate;
}

}  // namespace Brolt
