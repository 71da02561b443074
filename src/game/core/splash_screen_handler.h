#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/routine.h"

namespace Platform {
class Canvas;
}

namespace Brolt {

class IntroStory;

/// The splash screen of the game scene: the logo for 2 s, the intro story on the first run
/// only, then the main menu. It runs once per application run, when the splash state first
/// switches it on.
class SplashScreenHandler : public Platform::Behaviour {
public:
    Platform::Canvas* splashCanvas = nullptr;
    IntroStory* storyPanel = nullptr;

protected:
    /// Gives the canvas the main camera and switches the story off.
    void Awake() override;
    void Start() override;

private:
    /// Game time: 2 s, the story if it was never started, then the main-menu state.
    Platform::Routine SplashRoutine();
};

}  // namespace Brolt
