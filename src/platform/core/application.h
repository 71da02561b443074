#pragma once

#include "platform/core/event.h"

namespace Platform {

/// Notifications from the host about the application as a whole (focus, pause, quit), raised
/// by the window layer and by tests. Subscribers run on the main thread, between frames.
class Application {
public:
    /// True when the window gains focus, false when it loses it.
    static Event<bool>& FocusChanged();
    /// True when the app goes to the background (minimised), false when it comes back.
    static Event<bool>& PauseChanged();

    static bool IsFocused();
    static bool IsPaused();
    /// Raise the notifications; only changes of state are raised.
    static void SetFocused(bool focused);
    static void SetPaused(bool paused);

    /// Asks the frame loop to stop after the current frame.
    static void Quit();
    static bool IsQuitRequested();

    /// Back to a fresh start: focused, not paused, no quit, no subscribers. Called at boot.
    static void Reset();
};

}  // namespace Platform
