#include "game/core/gameplay_state.h"

#include "game/core/gameplay_screen_handler.h"
#include "game/core/locator.h"
#include "game/core/player_pref_manager.h"

namespace Brolt {

// The banner advert is shown here once the ads layer exists.
void GameplayState::Enter() {
    if (GameplayScreenHandler* gameplay = Locator::gameplayScreenHandler.Get()) {
        gameplay->StartLevel(PlayerPrefManager::GetInt(PlayerPrefManager::CURRENT_LEVEL));
    }
}

void GameplayState::Exit() {}

}  // namespace Brolt
