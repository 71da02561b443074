#include "game/core/state_manager.h"

#include "game/core/game_states.h"
#include "game/core/gameplay_state.h"
#include "game/core/main_menu_state.h"
#include "game/core/i_state.h"
#include "game/core/locator.h"
#include "platform/core/log.h"
#include "platform/core/run_state.h"

namespace Brolt {
namespace {

std::string DisplayText(const IState* state) {
    return state != nullptr ? state->DisplayText() : std::string();
}

}  // namespace

Platform::Handle<IState> StateManager::currentState;
Platform::Event<IState*> StateManager::onStateChanged;
const Platform::RunState::Entry stateManagerRunState("StateManager", &StateManager::Reset);

IState* StateManager::CurrentState() { return currentState.Get(); }

void StateManager::ChangeState(IState* state) {
    LOG_INFO("game", "State change from " + DisplayText(CurrentState()) + " to " +
                         DisplayText(state));
    if (IState* previous = CurrentState()) previous->Exit();
    currentState = state;
    if (IState* entered = CurrentState()) entered->Enter();
    if (onStateChanged.HasSubscribers()) onStateChanged.Invoke(CurrentState());
}

bool StateManager::IsInGameplay() {
    GameStates* states = Locator::gameStates.Get();
    return states != nullptr && CurrentState() != nullptr &&
           CurrentState() == static_cast<IState*>(states->gameplayState.Get());
}

bool StateManager::IsOnMainMenu() {
    GameStates* states = Locator::gameStates.Get();
    return states != nullptr && CurrentState() != nullptr &&
           CurrentState() == static_cast<IState*>(states->mainMenuState.Get());
}

void StateManager::Reset() {
    currentState.Reset();
    onStateChanged.Clear();
}

}  // namespace Brolt
