/*
 * Adds a quit button to the answered popup: its listener is attached and detached together with
 * the inherited ones, and a click ends the application.
 */
#include "framework/screens/quit_game_popup.h"

#include "platform/core/application.h"
#include "platform/ui/button.h"

namespace Ondel {

void QuitGamePopup::SetListeners() {
    AnsweredPopup::SetListeners();
    if (Platform::Button* quit = btnQuit.Get())
        quit->onClick.Add(this, &QuitGamePopup::OnClickQuit);
}

void QuitGamePopup::RemoveListeners() {
    AnsweredPopup::RemoveListeners();
    if (Platform::Button* quit = btnQuit.Get()) {
        quit->onClick.Remove(this, &QuitGamePopup::OnClickQuit);
    }
}

void QuitGamePopup::OnClickQuit() {
    Platform::Application::Quit();
}

}  // namespace Ondel
