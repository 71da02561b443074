#include "game/core/main_menu_state.h"

#include "game/core/gameplay_screen_handler.h"
#include "game/core/locator.h"
#include "game/core/main_menu_screen_handler.h"
#include "game/screens/game_over_screen_handler.h"
#include "platform/core/game_object.h"

namespace Brolt {

void MainMenuState::Enter() {
    if (auto* gameOver = Locator::gameOverScreenHandler.Get()) gameOver->revived = false;
    if (auto* menu = Locator::mainMenuScreenHandler.Get()) menu->gameObject().SetActive(true);
    // The gameplay screen stays visible behind the menu.
    if (auto* gameplay = Locator::gameplayScreenHandler.Get()) {
        gameplay->gameObject().SetActive(true);
    }
}

void MainMenuState::Exit() {
    if (auto* menu = Locator::mainMenuScreenHandler.Get()) menu->gameObject().SetActive(false);
}

}  // namespace Brolt
