/*
 * Connects the close button to a handler that records the close and then shuts the popup.
 */
#include "framework/monetization/video_not_found_popup.h"

#include "framework/app/input_manager.h"
#include "framework/services/prefs.h"
#include "platform/ui/button.h"

namespace Ondel {
void VideoNotFoundPopup::SetListeners() {
    if (Platform::Button* close = buttonClose.Get()) {
        close->onClick.Add(this, &VideoNotFoundPopup::OnClickClose);
    }
}

void VideoNotFoundPopup::RemoveListeners() {
    if (Platform::Button* close = buttonClose.Get()) {
        close->onClick.Remove(this, &VideoNotFoundPopup::OnClickClose);
    }
}

void VideoNotFoundPopup::OnClickClose() {
    // A refused tap leaves both the history and the popup as they were; an accepted one turns "10"
    // into "100".
    if (!InputManager::AcceptTap()) return;
    Prefs::SetRateUsValidation(Prefs::RateUsValidation() + "0");
    ClosePopup();
}

}  // namespace Ondel
