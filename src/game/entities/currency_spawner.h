#pragma once

#include "game/core/pooled_spawner.h"
#include "game/entities/currency_type.h"
#include "platform/core/vector.h"

namespace Brolt {

class Currency;

/// The pick-up pool, built from the Locator's pick-up template.
class CurrencySpawner : public PooledSpawner<Currency> {
protected:
    const Platform::Template& ItemTemplate() const override;
};

/// Takes a pick-up from the Locator's pool and pops it out at `position` after `delay` seconds;
/// nothing without a pool or when the pool gives none.
void DropPickup(CurrencyType type, Platform::Vector3 position, int value, float delay);

}  // namespace Brolt
