#pragma once

#include "framework/base/template_container.h"
#include "framework/screens/account_deleted.h"
#include "framework/screens/delete_account_popup.h"

namespace App {

/// The deletion popup: the title and close button, the user id, the warning, and on the bottom
/// row the confirming box beside the agree button. Its events reach the game's catalogue.
Ondel::PopupTemplate<Ondel::DeleteAccountPopup> DeleteAccountPopupTemplate();

/// Says the account is gone: the title, the message and the button that restarts the game.
Ondel::PopupTemplate<Ondel::AccountDeleted> AccountDeletedTemplate();

}  // namespace App
