/*
 * Opens the account deletion popup from a button and reports the click. The click listener is
 * attached while the component is enabled and detached when it is disabled or destroyed. The popup
 * is built from its template on the first accepted click, kept in a handle and shown again on
 * later ones.
 */
#include "framework/screens/delete_account_button.h"

#include "framework/app/input_manager.h"
#include "framework/services/analytics/event_handler.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"

namespace Ondel {

void DeleteAccountButton::OnEnable() {
    // Removing first keeps a single registration, so one tap cannot run the handler twice.
    RemoveListeners();
    SetListeners();
}

void DeleteAccountButton::OnDisable() {
    RemoveListeners();
}

void DeleteAccountButton::OnDestroy() {
    RemoveListeners();
    // One still showing is mid-deletion or waiting on the player: it finishes on its own.
    DeleteAccountPopup* popup = popupScript.Get();
    if (popup != nullptr && !popup->gameObject().ActiveSelf() &&
        !popup->gameObject().IsDestroyed()) {
        Platform::Destroy(popup->gameObject());
    }
}

void DeleteAccountButton::SetListeners() {
    if (Platform::Button* button = btn.Get()) {
        button->onClick.Add(this, &DeleteAccountButton::OnClickDeleteButton);
    }
}

void DeleteAccountButton::RemoveListeners() {
    if (Platform::Button* button = btn.Get()) {
        button->onClick.Remove(this, &DeleteAccountButton::OnClickDeleteButton);
    }
}

void DeleteAccountButton::OnClickDeleteButton() {
    if (!InputManager::AcceptTap()) return;
    // Without a template no popup is made, yet the click is still reported below.
    if (!popupScript && popupTemplate) {
        popupScript = Platform::Instantiate<DeleteAccountPopup>(popupTemplate.build, nullptr,
                                                                "DeleteAccountPopup");
    }
    if (DeleteAccountPopup* popup = popupScript.Get()) popup->ShowPopup();
    if (sendDeleteDataClicked) {
        sendDeleteDataClicked();
    } else {
        EventHandler::LogEvent("delete_data_clicked");
    }
}

}  // namespace Ondel
