#pragma once

#include "framework/screens/answered_popup.h"
#include "framework/services/remote_config/update_popup_record.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace Platform {
class Button;
class Text;
}  // namespace Platform

namespace Ondel {

/// The update prompt. Below the remote forceUpdateVersion it cannot be dismissed: the close
/// button is hidden and the message says the version is no longer supported. Update marks the
/// player as having rated, records an accept and opens the app's store page 0.2 s of real time
/// later; close records a close. Both are debounced.
class NewUpdate : public AnsweredPopup {
public:
    static constexpr const char* kMessageKey = "update_message";
    static constexpr const char* kForcedMessageKey = "update_forced_message";

    Platform::Handle<Platform::Button> btnUpdate;
    /// Its key follows the prompt: update_message, or update_forced_message when forced.
    Platform::Handle<Platform::Text> txtMessage;

    /// Whether the running version, read as a decimal number, is at least the remote
    /// forceUpdateVersion. A version text that is no plain number ("0.1.0") cannot be compared
    /// and counts as closable: the main menu never forces the prompt on it either.
    static bool CanBeClosed();
    /// The remote record, else its built-in defaults.
    static UpdatePopup RemoteVersions();

    void OnClickUpdate();

protected:
    /// Decides on the close button and the message each time the prompt is shown.
    void OnEnable() override;
    void SetListeners() override;
    void RemoveListeners() override;

private:
    Platform::Routine OpenStorePageAfterDelay();
};

}  // namespace Ondel
