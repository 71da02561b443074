#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

namespace Platform {
class Button;
class GameObject;
class Image;
}  // namespace Platform

namespace Brolt {

/// One avatar of the profile popup: its picture, its selection mark and its button.
class ProfilePicButton : public Platform::Behaviour {
public:
    Platform::Handle<Platform::Image> profilePicImage;
    Platform::Handle<Platform::Image> profilePicSelectedImage;
    Platform::Handle<Platform::Button> profilPicButton;

    Platform::Image* ProfilePicImage() const { return profilePicImage.Get(); }
    Platform::Image* ProfilePicSelectedImage() const { return profilePicSelectedImage.Get(); }
    Platform::Button* ProfilPicButton() const { return profilPicButton.Get(); }

    /// Stores this avatar's sprite name as the player's picture at once, then raises
    /// ProfilePopup::profilePicIconSelected with this button.
    void OnProfilePicIconSelected();
    /// Shows or hides the selection mark.
    void EnableSelectedSprite(bool isSelected);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Brolt
