/*
 * Turns a press on an avatar into a stored sprite name and a static event that carries the button
 * itself. The press is listened to only between enable and disable, and the selection mark is left
 * to the event's handlers, which switch it through EnableSelectedSprite.
 */
#include "game/screens/profile_pic_button.h"

#include "game/core/player_pref_manager.h"
#include "game/screens/profile_popup.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace Brolt {

void ProfilePicButton::OnEnable() {
    if (profilPicButton) {
        // Removing before adding keeps a repeated enable from registering the handler twice.
        profilPicButton->onClick.Remove(this, &ProfilePicButton::OnProfilePicIconSelected);
        profilPicButton->onClick.Add(this, &ProfilePicButton::OnProfilePicIconSelected);
    }
}

void ProfilePicButton::OnDisable() {
    if (profilPicButton) {
        profilPicButton->onClick.Remove(this, &ProfilePicButton::OnProfilePicIconSelected);
    }
}

void ProfilePicButton::OnProfilePicIconSelected() {
    if (profilePicImage) {
        PlayerPrefManager::SetString(PlayerPrefManager::PLAYER_PIC, profilePicImage->sprite.name);
    }
    // Raised after the name is stored, so a handler that reads PLAYER_PIC gets the new avatar.
    ProfilePopup::profilePicIconSelected.Invoke(this);
}

void ProfilePicButton::EnableSelectedSprite(bool isSelected) {
    if (profilePicSelectedImage) profilePicSelectedImage->gameObject().SetActive(isSelected);
}

}  // namespace Brolt
