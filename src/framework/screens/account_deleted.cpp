/*
 * Carries the player from the deleted-account notice back to the splash scene. The close handler
 * shows the loader, signs in, closes the popup and wipes the preferences, then hands the delayed
 * restart to an object that outlives the popup.
 */
#include "framework/screens/account_deleted.h"

#include "framework/app/game_scene_manager.h"
#include "framework/app/input_manager.h"
#include "framework/app/loader_script.h"
#include "framework/base/ui_controller.h"
#include "framework/services/social/social_handler.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/button.h"

namespace Ondel {
namespace {

constexpr const char* kLoaderKey = "loading_splash";

// Takes its delay by value and uses nothing of the popup, so it can outlive it. The wait is in
// real time, so a paused or slowed game clock does not hold it up.
Platform::Routine RestartAfter(float seconds) {
    co_await Platform::WaitForSecondsRealtime{seconds};
    LoaderScript::HideIfPresent();
    GameSceneManager::LoadSplashScreen();
}

}  // namespace

void AccountDeleted::OnEnable() {
    PopupBaseClass::OnEnable();
    // Clears an earlier subscription, so showing the popup again does not make one press run the
    // handler twice.
    RemoveListeners();
    SetListeners();
}

void AccountDeleted::OnDisable() {
    RemoveListeners();
}

void AccountDeleted::SetListeners() {
    if (Platform::Button* close = btnClose.Get()) {
        close->onClick.Add(this, &AccountDeleted::OnClickClose);
    }
}

void AccountDeleted::RemoveListeners() {
    if (Platform::Button* close = btnClose.Get()) {
        close->onClick.Remove(this, &AccountDeleted::OnClickClose);
    }
}

void AccountDeleted::OnClickClose() {
    if (!InputManager::AcceptTap()) return;
    LoaderScript* loader = LoaderScript::Instance();
    if (loader != nullptr) loader->ShowLoaderWithKey(kLoaderKey);
    if (SocialHandler* social = SocialHandler::Instance()) social->SignIn();
    ClosePopup();
    // Wiping after the sign-in and the close also removes any preference those calls have written
    // by now.
    Platform::PlayerPrefs::DeleteAll();
    // On a scene-surviving object: this popup is switched off within that second.
    if (loader != nullptr) {
        loader->StartCoroutine(RestartAfter(kRestartDelaySeconds));
    } else if (UIController* controller = UIController::Instance()) {
        controller->StartCoroutine(RestartAfter(kRestartDelaySeconds));
    } else {
        // With neither object to run the coroutine, the splash scene loads at once, without the
        // delay.
        GameSceneManager::LoadSplashScreen();
    }
}

}  // namespace Ondel
