#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "framework/base/popup_base_class.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/render/color.h"

namespace Platform {
class Button;
class Text;
class Toggle;
}  // namespace Platform

namespace Ondel {

/// The account deletion: once the player has ticked the warning's box and agreed, it removes the
/// player's cloud node, then the cloud user, resets the local profile and confirms. A failure at
/// either step says so and leaves the popup.
class DeleteAccountPopup : public PopupBaseClass {
public:
    static constexpr int kStatusPending = 0;
    static constexpr int kStatusOk = 1;
    static constexpr int kStatusFailed = 2;
    static constexpr float kColourAgreeDelaySeconds = 0.1f;
    static constexpr float kFillTextsDelaySeconds = 0.15f;
    /// #03BD5D and #36114A.
    static constexpr Platform::Color kAgreeCheckedColour =
        Platform::Color::FromBytes(0x03, 0xBD, 0x5D);
    static constexpr Platform::Color kAgreeUncheckedColour =
        Platform::Color::FromBytes(0x36, 0x11, 0x4A);

    Platform::Handle<Platform::Button> btnClose;
    Platform::Handle<Platform::Button> btnIAgree;
    /// The box by which the player confirms the warning.
    Platform::Handle<Platform::Toggle> toggle;
    /// Plain text: the id is shown as it is.
    Platform::Handle<Platform::Text> txtUserId;
    /// The cloud user id, taken when the popup starts.
    std::string userId;
    Platform::Handle<Platform::Text> txtWarning;
    /// Blocks a second start until the deletion fails or completes.
    bool isInProcess = false;
    /// The node removal: pending, ok or failed.
    int cloudProgressDeleteStatus = kStatusPending;
    /// The cloud user's deletion, whose answer may be written from a worker thread. Shared, so
    /// an answer that comes after this popup is gone still lands in a live int.
    std::shared_ptr<std::atomic<int>> cloudAuthDeleteStatus =
        std::make_shared<std::atomic<int>>(kStatusPending);

    /// The game's senders of "delete_data_success" and "delete_data_failed" (which know the
    /// level); the app hands them in. Empty: the event goes by name (and reason) alone.
    std::function<void()> sendDeleteDataSuccess;
    std::function<void(const std::string& reason)> sendDeleteDataFailed;

    /// The debounce; then, only online (else the no-internet popup), with the box ticked and no
    /// deletion running: the loader, and the node's removal.
    void OnClickedIAgreeButton();
    /// The id label and the warning with its middle part in red.
    void SetWarningText();
    /// The warning text (already in sentence case) cut after "{3}" and after "{8}", the middle
    /// wrapped in red, and "{0}" to "{9}" each made a line break; the text with only the breaks
    /// when it cannot be cut so.
    static std::string MarkUpWarning(const std::string& warning);
    /// The agree button's image in the checked or the unchecked colour, as the box is.
    void SetAgreeButtonColour();

protected:
    void Start() override;
    /// Every show: the animation, the box unticked, the agree colour 0.1 s and the texts 0.15 s
    /// (real time) later.
    void OnEnable() override;
    void OnDisable() override;
    void SetListeners() override;
    void RemoveListeners() override;

private:
    void OnClickClose();
    void OnToggleChanged(bool isOn);
    void OnNodeRemoved(bool isRemoved);
    Platform::Routine ColourAgreeAfterDelay();
    Platform::Routine FillTextsAfterDelay();
    /// Waits for the node's removal, then deletes the cloud user or fails.
    Platform::Routine ProgressRoutine();
    /// Waits on the main thread for the cloud user's deletion.
    Platform::Routine AuthenticationRoutine();
    void ShowFailurePopup();
    void ShowSuccessPopup();
    void SendFailed(const std::string& reason);
};

}  // namespace Ondel
