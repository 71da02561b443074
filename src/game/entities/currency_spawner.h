#pragma once

#include "game/core/pooled_spawner.h"

namespace Brolt {

class Currency;

/// The pick-up pool, built from the Locator's pick-up template.
class CurrencySpawner : public PooledSpawner<Currency> {
protected:
    const Platform::Template& ItemTemplate() const override;
};

}  // namespace Brolt
