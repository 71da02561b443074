#include "framework/monetization/ad_not_available.h"

#include <memory>
#include <utility>

#include "framework/base/common_utils.h"
#include "framework/base/ui_controller.h"
#include "framework/base/ui_feedback.h"
#include "framework/localization/localization_handler.h"
#include "framework/monetization/ad_manager.h"
#include "framework/services/remote_config/rc_real_values.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace Ondel {
namespace {

constexpr float kStepSeconds = 1.0f;
constexpr float kHandOverSeconds = 0.5f;

void SetShown(const Platform::Handle<Platform::Button>& button, bool isShown) {
    if (Platform::Button* widget = button.Get()) widget->gameObject().SetActive(isShown);
}

void AskToRetry() {
    UIController* controller = UIController::Instance();
    if (controller == nullptr) return;
    // The answers close the question they belong to, which exists only once it is shown.
    auto question = std::make_shared<Platform::Handle<CommonMessagePopup>>();
    CommonMessage message;
    using Norvik::Localization::LocalizationHandler;
    message.title = LocalizationHandler::GetLocalizedString("retry_title");
    message.message = LocalizationHandler::GetLocalizedString("retry_message");
    message.confirmButton = message.title;
    message.yesButton = message.title;
    message.onYesCallback = [question] {
        if (CommonMessagePopup* popup = question->Get()) popup->ClosePopup();
        if (UIController* again = UIController::Instance()) again->ShowLookingForVideoPopup();
    };
    message.onNoCallback = [question] {
        if (CommonMessagePopup* popup = question->Get()) popup->ClosePopup();
    };
    *question = controller->ShowConfirmationPopup(std::move(message));
}

}  // namespace

void AdNotAvailable::Show(CommonMessage commonMessage) {
    TitledMessagePopup::Show(std::move(commonMessage));
    SetCountdownText(RCRealValues::RewardedVideoWaitingTime());
    if (!countdown.IsNull()) StopCoroutine(countdown);
    countdown = StartCoroutine(CountdownRoutine());
    SetShown(buttonConfirm, true);
    SetShown(buttonYes, false);
    SetShown(buttonNo, false);
}

void AdNotAvailable::SetListeners() {
    TitledMessagePopup::SetListeners();
    if (Platform::Button* confirm = buttonConfirm.Get()) {
        confirm->onClick.Add(this, &AdNotAvailable::OnClickConfirm);
    }
}

void AdNotAvailable::RemoveListeners() {
    TitledMessagePopup::RemoveListeners();
    if (Platform::Button* confirm = buttonConfirm.Get()) {
        confirm->onClick.Remove(this, &AdNotAvailable::OnClickConfirm);
    }
}

Platform::Routine AdNotAvailable::CountdownRoutine() {
    int secondsLeft = RCRealValues::RewardedVideoWaitingTime();
    SetCountdownText(secondsLeft);
    while (true) {
        if (!CommonUtils::IsInternetIsOn()) {
            co_await Platform::WaitForSeconds{kHandOverSeconds};
            if (UIController* controller = UIController::Instance()) {
                controller->ShowNoInternetPopup();
            }
            ClosePopup();
            co_return;
        }
        const AdManager* ads = AdManager::Instance();
        if (secondsLeft <= 0 || (ads != nullptr && ads->IsRewardedAvailable(false))) {
            co_await Platform::WaitForSeconds{kHandOverSeconds};
            ClosePopup();
            AskToRetry();
            co_return;
        }
        co_await Platform::WaitForSeconds{kStepSeconds};
        --secondsLeft;
        SetCountdownText(secondsLeft);
    }
}

void AdNotAvailable::SetCountdownText(int secondsLeft) {
    if (Platform::Text* text = txtCountdown.Get()) {
        text->text = secondsLeft > 0 ? std::to_string(secondsLeft) : std::string();
    }
}

void AdNotAvailable::OnClickConfirm() {
    if (UIFeedback* feedback = UIFeedback::Instance()) feedback->PlayButtonPressEffect();
    ClosePopup();
}

}  // namespace Ondel
