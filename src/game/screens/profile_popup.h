#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/render/sprite.h"

namespace Platform {
class Button;
class Image;
class InputField;
class RectTransform;
}  // namespace Platform

namespace Brolt {

class ProfilePicButton;

/// The player's name and avatar. Opening fills the name from the store; an avatar press
/// stores the avatar at once; closing stores the name (the default name when left empty).
class ProfilePopup : public Platform::Behaviour {
public:
    static constexpr const char* DEFAULT_NAME_KEY = "default_name";

    /// Raised by an avatar button when it is pressed.
    static Platform::Event<ProfilePicButton*> profilePicIconSelected;

    Platform::Handle<Platform::RectTransform> popupRect;
    Platform::Handle<Platform::InputField> playerNameINputField;
    Platform::Handle<Platform::Image> profilePic;
    Platform::Handle<Platform::Button> closeButton;
    /// The avatars; the stored avatar is one's name.
    std::vector<Platform::Sprite> profPicSprites;
    /// One button per avatar, in the same order.
    std::vector<Platform::Handle<ProfilePicButton>> profPicButtons;
    Platform::Handle<ProfilePicButton> profilePicSelectedButton;

    ProfilePopup();

    /// The avatar named `name`, else the first avatar (an empty sprite when there is none).
    Platform::Sprite GetSpriteByName(const std::string& name) const;
    /// The button of the stored avatar: the first when none is stored, null when the stored
    /// name matches no avatar.
    ProfilePicButton* GetSelectedProfilePicButtonByName() const;
    /// Moves the selection mark to `button`.
    void HandleProfilePicClicked(ProfilePicButton* button);
    /// Stores the name, then shrinks the popup away and switches it off 0.1 s (game time) later.
    void OnClickCloseButton();
    Platform::Routine ClosePopupCor();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

}  // namespace Brolt
