#include "platform/core/application.h"

#include "platform/core/run_state.h"

namespace Platform {
namespace {

struct ApplicationState {
    Event<bool> focusChanged;
    Event<bool> pauseChanged;
    bool isFocused = true;
    bool isPaused = false;
    bool isQuitRequested = false;
};

ApplicationState& State() {
    static ApplicationState state;
    return state;
}
const RunState::Entry applicationRunState("Application", &Application::Reset);

}  // namespace

Event<bool>& Application::FocusChanged() { return State().focusChanged; }

Event<bool>& Application::PauseChanged() { return State().pauseChanged; }

bool Application::IsFocused() { return State().isFocused; }

bool Application::IsPaused() { return State().isPaused; }

void Application::SetFocused(bool focused) {
    if (State().isFocused == focused) return;
    State().isFocused = focused;
    State().focusChanged.Invoke(focused);
}

void Application::SetPaused(bool paused) {
    if (State().isPaused == paused) return;
    State().isPaused = paused;
    State().pauseChanged.Invoke(paused);
}

void Application::Quit() { State().isQuitRequested = true; }

bool Application::IsQuitRequested() { return State().isQuitRequested; }

void Application::Reset() {
    State().focusChanged.Clear();
    State().pauseChanged.Clear();
    State().isFocused = true;
    State().isPaused = false;
    State().isQuitRequested = false;
}

}  // namespace Platform
