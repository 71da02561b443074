#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

namespace Platform {
class Button;
}

namespace Brolt {

/// The pause popup of a level. Switching it on pauses the game: time stands still and the
/// shooter takes no input until Resume or Home.
class PausePopup : public Platform::Behaviour {
public:
    Platform::Handle<Platform::Button> homeBtn;
    Platform::Handle<Platform::Button> resumeBtn;

    /// Runs on every enable: shows the popup, pauses game time and the shooter.
    void OnClickPauseButton();
    /// Hides the popup and plays on at normal speed.
    void OnClickResumeButton();
    /// Abandons the level (no game over, the stored level unchanged) for the main menu.
    void OnClickHomeButton();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Unpause();
};

}  // namespace Brolt
