#include "framework/base/common_message_popup.h"

#include "framework/base/logs_manager.h"
#include "framework/base/ui_feedback.h"
#include "framework/localization/localization_handler.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace Ondel {
namespace {

constexpr float kSetDataDelaySeconds = 0.02f;
constexpr const char* kDefaultConfirmLabel = "OKAY";

// The record's default label speaks the player's language; a caller's own label stays.
std::string ConfirmLabel(const std::string& label) {
    if (label != kDefaultConfirmLabel) return label;
    return Norvik::Localization::LocalizationHandler::GetLocalizedString("button_okay");
}

void SetLabel(const Platform::Handle<Platform::Text>& label, const std::string& value) {
    if (Platform::Text* text = label.Get(); text != nullptr && !value.empty()) text->text = value;
}

void SetButtonActive(const Platform::Handle<Platform::Button>& button, bool isActive) {
    if (Platform::Button* widget = button.Get()) widget->gameObject().SetActive(isActive);
}

void PlayPressEffect() {
    if (UIFeedback* feedback = UIFeedback::Instance()) feedback->PlayButtonPressEffect();
}

std::string Describe(const CommonMessage& record) {
    return "title: " + record.title + ", message: " + record.message +
           ", type: " + (record.messageType == MessageType::Info ? "Info" : "Confirmation");
}

}  // namespace

void CommonMessagePopup::Show(CommonMessage commonMessage) {
    message = std::move(commonMessage);
    // The routine needs a live object; an inactive popup is switched on first.
    if (!gameObject().ActiveInHierarchy()) gameObject().SetActive(true);
    StartCoroutine(SetDataRoutine());
    gameObject().SetActive(true);
}

Platform::Routine CommonMessagePopup::SetDataRoutine() {
    co_await Platform::WaitForSecondsRealtime(kSetDataDelaySeconds);
    LogsManager::LogInLine({ClassMethodName(), Describe(message)});
    SetLabel(txtTitle, message.title);
    SetLabel(txtMessage, message.message);

    SetButtonActive(buttonYes, false);
    SetButtonActive(buttonNo, false);
    SetButtonActive(buttonConfirm, false);
    SetButtonActive(buttonClose, false);
    if (message.messageType == MessageType::Confirmation) {
        SetButtonActive(buttonYes, true);
        SetButtonActive(buttonNo, true);
        SetLabel(txtYes, message.yesButton);
        SetLabel(txtNo, message.noButton);
    } else {
        SetButtonActive(buttonConfirm, true);
        if (message.confirmButton.empty()) message.confirmButton = kDefaultConfirmLabel;
        SetLabel(txtConfirm, ConfirmLabel(message.confirmButton));
    }
    RemoveListeners();
    SetListeners();
}

void CommonMessagePopup::SetListeners() {
    if (Platform::Button* yes = buttonYes.Get())
        yes->onClick.Add(this, &CommonMessagePopup::OnClickYes);
    if (Platform::Button* no = buttonNo.Get())
        no->onClick.Add(this, &CommonMessagePopup::OnClickNo);
    if (Platform::Button* confirm = buttonConfirm.Get()) {
        confirm->onClick.Add(this, &CommonMessagePopup::OnClickConfirm);
    }
}

void CommonMessagePopup::RemoveListeners() {
    if (Platform::Button* yes = buttonYes.Get()) {
        yes->onClick.Remove(this, &CommonMessagePopup::OnClickYes);
    }
    if (Platform::Button* no = buttonNo.Get())
        no->onClick.Remove(this, &CommonMessagePopup::OnClickNo);
    if (Platform::Button* confirm = buttonConfirm.Get()) {
        confirm->onClick.Remove(this, &CommonMessagePopup::OnClickConfirm);
    }
}

void CommonMessagePopup::OnClickYes() {
    PlayPressEffect();
    if (message.onYesCallback) message.onYesCallback();
}

void CommonMessagePopup::OnClickNo() {
    PlayPressEffect();
    if (message.onNoCallback) message.onNoCallback();
}

void CommonMessagePopup::OnClickConfirm() {
    PlayPressEffect();
    ClosePopup();
    if (message.onConfirmCallback) message.onConfirmCallback();
}

}  // namespace Ondel
