#pragma once

#include "framework/base/singleton_mono.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace Platform {
class EventSystem;
}

namespace Ondel {

/// The application's one touch switch. The flag is shared, so a debounce opened by one button
/// blocks every button until it closes.
class InputManager : public SingletonMono<InputManager> {
public:
    static bool isTouchAvailable;
    Platform::Handle<Platform::EventSystem> eventSystem;
    bool canInputStatus = false;

    /// The debounce of the framework's buttons: whether touch was available. When it was and
    /// `disableOnAvailable` is set, touch goes off and comes back after `delay` seconds of real
    /// time, so it also works while the game is paused.
    bool canInput(float delay, bool disableOnAvailable);
    void DisableTouch();
    void EnableTouch();
    void DisableTouchForDelay(float delay);
    /// What every framework button handler starts with: the 0.25 s debounce and the press
    /// feedback. False when the tap is swallowed; the handler then does nothing.
    static bool AcceptTap();
    /// Finds the scene's event system, adding one to this object when there is none.
    void CheckEventSystem();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Platform::Routine EnableAfter(float delay);
    void OnSceneLoaded(const std::string& sceneName);

    Platform::RoutineId pendingEnable;
};

}  // namespace Ondel
