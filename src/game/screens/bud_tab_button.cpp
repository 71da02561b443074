/*
 * Applies lock, selection and notification state to one tab by switching its objects on and off,
 * passing over those that are not set.
 */
#include "game/screens/bud_tab_button.h"

#include "platform/core/game_object.h"
#include "platform/ui/image.h"

namespace Brolt {

void BUDTabButton::UnlockButton(bool unlock) {
    lockLevel = !unlock;
    if (Platform::GameObject* lock = lockObject.Get()) lock->SetActive(lockLevel);
}

void BUDTabButton::SelectButton(bool isSelected) {
    // Deselecting must leave the dot alone, because the bar deselects all its tabs on every
    // selection.
    if (isSelected) ShowNotificIcon(false);
    if (Platform::Image* background = bgSelected.Get()) {
        background->gameObject().SetActive(isSelected);
    }
}

void BUDTabButton::ShowNotificIcon(bool isShown) {
    if (Platform::GameObject* dot = notificObject.Get()) dot->SetActive(isShown);
}

}  // namespace Brolt
