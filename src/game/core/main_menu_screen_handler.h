#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace Platform {
class Canvas;
class CanvasGroup;
}  // namespace Platform

namespace Brolt {

class BottomPanel;

/// The home screen of the game scene: the checks run on every entry into the main menu, the
/// back key and the move from the menu into play. Its home panels sit on its canvas.
class MainMenuScreenHandler : public Platform::Behaviour {
public:
    MainMenuScreenHandler();

    Platform::Canvas* mainMenuCanvas = nullptr;
    /// Fades the whole menu.
    Platform::CanvasGroup* mainMenuCanvasGroup = nullptr;
    /// The home screen's tab bar and its panels.
    Platform::Handle<BottomPanel> bottomPanel;
    /// Set once the optional-update prompt has been shown in this run.
    bool isUpdatePopupShown = false;

    /// Called by the main-menu state on every entry: default name, first level, the prompts,
    /// and on the first run (tutorial not yet shown) the jump straight into play: it may change
    /// the state before it returns.
    void Init();
    /// Fades the menu out while the gameplay screen comes into view (0.5 s of game time), then
    /// changes to the gameplay state.
    Platform::Routine TransitionIntoGameplay();
    /// Starts TransitionIntoGameplay unless one is already running; the home panel's Play
    /// calls it.
    void OnClickPlayButton();
    Platform::Canvas* GetCanvas() const;
    BottomPanel* GetBottomPanel() const { return bottomPanel.Get(); }

protected:
    /// The back key, every frame while the menu is active.
    void Update() override;
    /// Switching the menu off ends a running transition with it.
    void OnDisable() override;

private:
    void ShowRateUsPromptIfDue();
    void ShowUpdatePromptIfDue();
    void EnterGameplayDirectly();

    bool isVersionTextReported = false;
    /// A second Play press during the fade must not start the level twice.
    bool isTransitionRunning = false;
};

/// The application's version text read as a plain decimal number with a point as separator,
/// whatever the locale; false for anything else ("0.1.0", "", "1,2").
bool ParseVersionNumber(const std::string& versionText, float& version);

inline Platform::Canvas* MainMenuScreenHandler::GetCanvas() const {
    return mainMenuCanvas;
}

}  // namespace Brolt
