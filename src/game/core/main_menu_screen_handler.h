#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/routine.h"

namespace Platform {
class Canvas;
class CanvasGroup;
}  // namespace Platform

namespace Brolt {

/// The home screen of the game scene: the checks run on every entry into the main menu, the
/// back key and the move from the menu into play. Its home panels sit on its canvas.
class MainMenuScreenHandler : public Platform::Behaviour {
public:
    MainMenuScreenHandler();

    Platform::Canvas* mainMenuCanvas = nullptr;
    /// Fades the whole menu.
    Platform::CanvasGroup* mainMenuCanvasGroup = nullptr;
    /// Set once the optional-update prompt has been shown in this run.
    bool isUpdatePopupShown = false;

    /// Called by the main-menu state on every entry: default name, first level, the prompts,
    /// and on the first run (tutorial not yet shown) the jump straight into play: it may change
    /// the state before it returns.
    void Init();
    /// Fades the menu out while the gameplay screen comes into view (0.5 s of game time), then
    /// changes to the gameplay state.
    Platform::Routine TransitionIntoGameplay();
    /// Starts TransitionIntoGameplay; the Play button of the home screen calls it.
    void OnClickPlayButton();
    Platform::Canvas* GetCanvas() const;

protected:
    /// The back key, every frame while the menu is active.
    void Update() override;

private:
    void ShowRateUsPromptIfDue();
    void ShowUpdatePromptIfDue();
    void EnterGameplayDirectly();

    bool isVersionTextReported = false;
};

/// The application's version text read as a plain decimal number with a point as separator,
/// whatever the locale; false for anything else ("0.1.0", "", "1,2").
bool ParseVersionNumber(const std::string& versionText, float& version);

inline Platform::Canvas* MainMenuScreenHandler::GetCanvas() const {
    return mainMenuCanvas;
}

}  // namespace Brolt
