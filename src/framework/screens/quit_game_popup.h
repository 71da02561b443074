#pragma once

#include "framework/screens/answered_popup.h"
#include "platform/core/handle.h"

namespace Platform {
class Button;
}

namespace Ondel {

/// The quit prompt, opened by the back key on the main menu. Quit ends the application at once,
/// without the debounce, so it works even right after another tap; close records a close.
class QuitGamePopup : public AnsweredPopup {
public:
    Platform::Handle<Platform::Button> btnQuit;

    void OnClickQuit();

protected:
    void SetListeners() override;
    void RemoveListeners() override;
};

}  // namespace Ondel
