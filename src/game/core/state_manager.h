#pragma once

#include "platform/core/event.h"
#include "platform/core/handle.h"

namespace Brolt {

class IState;

/// The game state machine. A change is synchronous: when ChangeState returns, the new state's
/// Enter has finished (including any change that Enter made itself).
class StateManager {
public:
    /// The state entered last; null until the first change (and once that state is gone).
    static IState* CurrentState();
    /// Logs "State change from <old> to <new>", exits the old state, enters the new one, then
    /// notifies with the state that is current after Enter.
    static void ChangeState(IState* state);
    /// True when the current state is the very gameplay-state object of the Locator.
    static bool IsInGameplay();
    static bool IsOnMainMenu();

    static Platform::Event<IState*> onStateChanged;

    /// Forgets the current state and the subscribers; called at boot and shutdown.
    static void Reset();

private:
    static Platform::Handle<IState> currentState;
};

}  // namespace Brolt
