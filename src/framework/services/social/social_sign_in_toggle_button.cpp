#include "framework/services/social/social_sign_in_toggle_button.h"

#include "framework/app/input_manager.h"
#include "framework/services/cloud/cloud_auth_helper.h"
#include "framework/services/social/social_handler.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace Ondel {
namespace {

constexpr float kTouchOffSeconds = 1.0f;

}  // namespace

void SocialSignInToggleButton::OnEnable() {
    UpdateSignInButtonState();
    CloudAuthHelper::OnCloudLoginOutEvent.Remove(this, &SocialSignInToggleButton::OnCloudLoginOut);
    CloudAuthHelper::OnCloudLoginOutEvent.Add(this, &SocialSignInToggleButton::OnCloudLoginOut);
    if (Platform::Button* button = signButton.Get()) {
        button->onClick.Remove(this, &SocialSignInToggleButton::OnClickedSignInToggleButton);
        button->onClick.Add(this, &SocialSignInToggleButton::OnClickedSignInToggleButton);
    }
}

void SocialSignInToggleButton::OnDisable() {
    CloudAuthHelper::OnCloudLoginOutEvent.Remove(this, &SocialSignInToggleButton::OnCloudLoginOut);
    if (Platform::Button* button = signButton.Get()) {
        button->onClick.Remove(this, &SocialSignInToggleButton::OnClickedSignInToggleButton);
    }
}

void SocialSignInToggleButton::OnCloudLoginOut(bool) {
    UpdateSignInButtonState();
}

void SocialSignInToggleButton::UpdateSignInButtonState() {
    // This platform is never the one with the other icon.
    if (Platform::Image* image = signImage.Get()) image->sprite = spGameServices;
    if (Platform::Image* signOut = signOutImg.Get()) {
        signOut->gameObject().SetActive(CloudAuthHelper::IsLoggedIn());
    }
}

void SocialSignInToggleButton::OnClickedSignInToggleButton() {
    if (!InputManager::AcceptTap()) return;
    if (!IsInternetOn(true)) return;
    InputManager* input = InputManager::Instance();
    if (input != nullptr) input->DisableTouchForDelay(kTouchOffSeconds);
    SocialHandler* social = SocialHandler::Instance();
    if (social == nullptr) return;
    if (SocialHandler::IsAuthenticated()) {
        if (input != nullptr) input->DisableTouchForDelay(kTouchOffSeconds);
        social->SignOut();
    } else {
        social->SignIn();
    }
}

}  // namespace Ondel
