#include "game/core/game_over_state.h"

#include "game/core/locator.h"
#include "game/screens/game_over_screen_handler.h"
#include "platform/core/game_object.h"

namespace Brolt {

void GameOverState::Enter() {
    if (auto* screen = Locator::gameOverScreenHandler.Get()) screen->gameObject().SetActive(true);
}

void GameOverState::Exit() {
    if (auto* screen = Locator::gameOverScreenHandler.Get()) screen->gameObject().SetActive(false);
}

}  // namespace Brolt
