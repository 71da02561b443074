#include "game/entities/currency_spawner.h"

#include "game/core/locator.h"
#include "game/entities/currency.h"

namespace Brolt {

const Platform::Template& CurrencySpawner::ItemTemplate() const {
    return Locator::currencyTemplate;
}

void DropPickup(CurrencyType type, Platform::Vector3 position, int value, float delay) {
    CurrencySpawner* spawner = Locator::currencySpawner.Get();
    if (spawner == nullptr) return;
    if (Currency* pickup = spawner->GetObjectFromPool()) {
        pickup->Initialize(type, position, value, delay);
    }
}

}  // namespace Brolt
