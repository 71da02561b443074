#pragma once

#include <functional>
#include <string>

#include "framework/base/popup_base_class.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace Platform {
class Button;
class Text;
}  // namespace Platform

namespace Ondel {

enum class MessageType { Info = 0, Confirmation = 1 };

/// What a message popup shows and what its buttons do.
struct CommonMessage {
    std::string message;
    std::string title;
    std::string yesButton;
    std::string noButton;
    std::string confirmButton = "OKAY";
    MessageType messageType = MessageType::Info;
    std::function<void()> onYesCallback;
    std::function<void()> onNoCallback;
    std::function<void()> onConfirmCallback;
};

/// An information popup (one confirm button that closes it) or a question (yes and no, which
/// leave closing to their callbacks).
class CommonMessagePopup : public PopupBaseClass {
public:
    CommonMessage message;
    Platform::Handle<Platform::Text> txtTitle;
    Platform::Handle<Platform::Text> txtMessage;
    Platform::Handle<Platform::Text> txtYes;
    Platform::Handle<Platform::Text> txtNo;
    Platform::Handle<Platform::Text> txtConfirm;
    Platform::Handle<Platform::Button> buttonYes;
    Platform::Handle<Platform::Button> buttonNo;
    Platform::Handle<Platform::Button> buttonConfirm;
    Platform::Handle<Platform::Button> buttonClose;

    /// Stores the record, fills the popup 0.02 s of real time later and activates it.
    void Show(CommonMessage commonMessage);

protected:
    void SetListeners() override;
    void RemoveListeners() override;

private:
    Platform::Routine SetDataRoutine();
    void OnClickYes();
    void OnClickNo();
    void OnClickConfirm();
};

}  // namespace Ondel
