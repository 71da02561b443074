#include "framework/screens/rate_us_popup.h"

#include "framework/app/input_manager.h"
#include "framework/base/common_utils.h"
#include "framework/base/constants.h"
#include "framework/screens/answered_popup.h"
#include "framework/services/prefs.h"
#include "platform/ui/button.h"

namespace Ondel {
namespace {

constexpr float kStorePageDelaySeconds = 0.2f;

}  // namespace

void RateUsPopup::SetListeners() {
    AnsweredPopup::SetListeners();
    if (Platform::Button* button = btnSubmitReview.Get())
        button->onClick.Add(this, &RateUsPopup::OnClickSubmit);
}

void RateUsPopup::RemoveListeners() {
    AnsweredPopup::RemoveListeners();
    if (Platform::Button* button = btnSubmitReview.Get())
        button->onClick.Remove(this, &RateUsPopup::OnClickSubmit);
}

void RateUsPopup::OnClickSubmit() {
    if (!InputManager::AcceptTap()) return;
    Prefs::SetIsRateUsRated(true);
    AnswerHistory::Append(AnswerHistory::Accepted);
    // Real time, like the popup's own animation: the page opens even with play paused, and
    // well before the close deactivates the popup (and ends the routine) 1 s from now.
    StartCoroutine(OpenStorePageAfterDelay());
    ClosePopup();
}

Platform::Routine RateUsPopup::OpenStorePageAfterDelay() {
    co_await Platform::WaitForSecondsRealtime{kStorePageDelaySeconds};
    CommonUtils::OpenURL(Constants::WebUrl().RateUs);
}

}  // namespace Ondel
