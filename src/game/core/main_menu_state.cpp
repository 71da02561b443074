#include "game/core/main_menu_state.h"

#include "game/core/background_animation.h"
#include "game/core/gameplay_screen_handler.h"
#include "game/core/locator.h"
#include "game/core/main_menu_screen_handler.h"
#include "game/entities/player.h"
#include "game/monetization/ad_network_manager.h"
#include "game/screens/game_over_screen_handler.h"
#include "platform/core/game_object.h"

namespace Brolt {

// On the first run Init changes straight into play; the rest then runs after the first level
// has started: the animation is not running yet, and the player goes back to its start.
void MainMenuState::Enter() {
    if (auto* gameOver = Locator::gameOverScreenHandler.Get()) gameOver->revived = false;
    if (auto* menu = Locator::mainMenuScreenHandler.Get()) menu->gameObject().SetActive(true);
    // The gameplay screen stays visible behind the menu.
    GameplayScreenHandler* gameplay = Locator::gameplayScreenHandler.Get();
    if (gameplay != nullptr) gameplay->gameObject().SetActive(true);
    if (auto* menu = Locator::mainMenuScreenHandler.Get()) menu->Init();
    gameplay = Locator::gameplayScreenHandler.Get();
    if (gameplay != nullptr && gameplay->backgroundAnimation != nullptr) {
        gameplay->backgroundAnimation->StopBackgroundAnimation();
    }
    if (auto* ads = Locator::adNetworkManager.Get()) ads->bannerSlot.DestroyBannerView();
    if (Player* player = Locator::player.Get()) player->ResetPlayer();
}

void MainMenuState::Exit() {
    if (auto* menu = Locator::mainMenuScreenHandler.Get()) menu->gameObject().SetActive(false);
}

}  // namespace Brolt
