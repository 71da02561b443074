#include "game/entities/currency_ui.h"

#include "platform/core/game_object.h"
#include "platform/ui/image.h"

namespace Brolt {

void CurrencyUI::EnableAddCurrencyButton() {
    if (Platform::Image* image = addButtonImg.Get()) image->gameObject().SetActive(true);
}

void CurrencyUI::DisableAddCurrencyButton() {
    if (Platform::Image* image = addButtonImg.Get()) image->gameObject().SetActive(false);
}

}  // namespace Brolt
