#include "game/core/game_manager.h"

#include "game/core/game_events.h"
#include "game/core/game_states.h"
#include "game/core/locator.h"
#include "game/core/splash_state.h"
#include "game/core/state_manager.h"
#include "platform/core/log.h"

namespace Brolt {

void GameManager::Start() {
    GameStates* states = Locator::gameStates.Get();
    if (states == nullptr) {
        LOG_ERROR("game", "GameManager: the scene set no GameStates; the game cannot start");
        return;
    }
    StateManager::ChangeState(states->splashState.Get());
    GameEvents::TriggerEvent_GameStart();
}

}  // namespace Brolt
