#pragma once

#include "framework/base/mono_parent.h"
#include "platform/core/handle.h"
#include "platform/render/sprite.h"

namespace Platform {
class Button;
class Image;
class Text;
}  // namespace Platform

namespace Ondel {

/// The settings screen's sign-in switch: signs in when signed out, out when signed in, and
/// shows the sign-out picture exactly while a cloud user is signed in.
class SocialSignInToggleButton : public MonoParent {
public:
    Platform::Handle<Platform::Button> signButton;
    Platform::Handle<Platform::Text> signText;
    Platform::Handle<Platform::Image> signImage;
    /// Shown while signed in.
    Platform::Handle<Platform::Image> signOutImg;
    Platform::Sprite spGameCenter;
    Platform::Sprite spGameServices;

    void UpdateSignInButtonState();
    /// The debounce and press feedback; the no-internet popup when offline; otherwise touch
    /// goes off for 1 s (twice over when signing out) and the player signs in or out.
    void OnClickedSignInToggleButton();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnCloudLoginOut(bool isLoggedIn);
};

}  // namespace Ondel
