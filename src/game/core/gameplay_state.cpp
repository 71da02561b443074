#include "game/core/gameplay_state.h"

#include "game/core/gameplay_screen_handler.h"
#include "game/core/locator.h"
#include "game/core/player_pref_manager.h"
#include "game/monetization/ad_network_manager.h"

namespace Brolt {

void GameplayState::Enter() {
    if (GameplayScreenHandler* gameplay = Locator::gameplayScreenHandler.Get()) {
        gameplay->StartLevel(PlayerPrefManager::GetInt(PlayerPrefManager::CURRENT_LEVEL));
    }
    if (AdNetworkManager* ads = Locator::adNetworkManager.Get()) ads->ShowBannerAd();
}

void GameplayState::Exit() {}

}  // namespace Brolt
