#include "framework/monetization/video_not_found_popup.h"

#include "framework/app/input_manager.h"
#include "framework/base/ui_feedback.h"
#include "framework/services/prefs.h"
#include "platform/ui/button.h"

namespace Ondel {
namespace {

constexpr float kDebounceSeconds = 0.25f;

}  // namespace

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
    InputManager* input = InputManager::Instance();
    if (input != nullptr && !input->canInput(kDebounceSeconds, true)) return;
    Prefs::SetRateUsValidation(Prefs::RateUsValidation() + "0");
    if (UIFeedback* feedback = UIFeedback::Instance()) feedback->PlayButtonPressEffect();
    ClosePopup();
}

}  // namespace Ondel
