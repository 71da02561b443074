#pragma once

#include "framework/base/mono_parent.h"
#include "framework/base/template_container.h"
#include "framework/screens/delete_account_popup.h"
#include "platform/core/handle.h"

namespace Platform {
class Button;
}

namespace Ondel {

/// The settings screen's way to the account deletion: opens the deletion popup, made once from
/// its template and reused.
class DeleteAccountButton : public MonoParent {
public:
    Platform::Handle<Platform::Button> btn;
    PopupTemplate<DeleteAccountPopup> popupTemplate;
    /// The popup made on the first click; reused after.
    Platform::Handle<DeleteAccountPopup> popupScript;
    /// Sends "delete_data_clicked"; the app hands in the game's sender, which knows the level.
    /// Empty: the event goes by name alone.
    std::function<void()> sendDeleteDataClicked;

    /// The debounce, the popup (made on first use) shown, and "delete_data_clicked".
    void OnClickDeleteButton();

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// A closed popup goes with the screen that opened it.
    void OnDestroy() override;
    void SetListeners() override;
    void RemoveListeners() override;
};

}  // namespace Ondel
