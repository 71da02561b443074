#include "game/entities/currency_spawner.h"

#include "game/core/locator.h"
#include "game/entities/currency.h"

namespace Brolt {

const Platform::Template& CurrencySpawner::ItemTemplate() const {
    return Locator::currencyTemplate;
}

}  // namespace Brolt
