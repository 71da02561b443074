#include "game/core/splash_state.h"

#include "game/core/locator.h"
#include "game/core/splash_screen_handler.h"
#include "platform/core/game_object.h"

namespace Brolt {

void SplashState::Enter() {
    if (auto* screen = Locator::splashScreenHandler.Get()) screen->gameObject().SetActive(true);
}

void SplashState::Exit() {
    if (auto* screen = Locator::splashScreenHandler.Get()) screen->gameObject().SetActive(false);
}

}  // namespace Brolt
