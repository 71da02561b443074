#include "framework/services/social/social_handler.h"

#include <exception>

#include "framework/base/common_game_bus.h"
#include "framework/base/ui_controller.h"
#include "framework/localization/localization_handler.h"
#include "framework/services/prefs.h"
#include "framework/services/social/achivements_handler.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/run_state.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/services/game_services_service.h"

namespace Ondel {
namespace {

constexpr float kFirstSignInDelaySeconds = 0.3f;
constexpr int kForegroundChecks = 18;
constexpr float kForegroundCheckSeconds = 0.075f;

}  // namespace

bool SocialHandler::Editor_IsLogedin = false;
bool SocialHandler::isPreviousStatusChangedToSHowRestorePopup = true;
Platform::Event<bool, const std::string&> SocialHandler::OnSocialLoginOutEvent;
const char* const SocialHandler::socialType = "[GameServices] ";
const Platform::RunState::Entry socialHandlerRunState("SocialHandler", [] {
    SocialHandler::Editor_IsLogedin = false;
    SocialHandler::isPreviousStatusChangedToSHowRestorePopup = true;
    SocialHandler::OnSocialLoginOutEvent.Clear();
});

bool SocialHandler::IsAuthenticated() {
    return Platform::GameServicesService::Current().IsAuthenticated();
}

void SocialHandler::Start() {
    if (!isInitializeCalled) {
        // The desktop provider needs no configuring: its player comes from the configuration.
        isInitializeCalled = true;
        LOG_INFO("social", std::string(socialType) + "game services ready");
    }
    CommonGameBus::OnForeground.Remove(this, &SocialHandler::OnForeground);
    CommonGameBus::OnForeground.Add(this, &SocialHandler::OnForeground);
    StartCoroutine(SignInAfter(kFirstSignInDelaySeconds));
}

void SocialHandler::OnDestroy() {
    CommonGameBus::OnForeground.Remove(this, &SocialHandler::OnForeground);
}

void SocialHandler::SignIn() {
    LogInGameServices();
}

void SocialHandler::LogInGameServices() {
    if (!IsInternetOn(false)) return;
    // The answer may come after this object is gone; the live instance takes it.
    Platform::GameServicesService::Current().Authenticate(
        [](bool isSuccess, const std::string& serverAuthCode) {
            SocialHandler* handler = Instance();
            if (handler == nullptr) return;
            handler->OnGameServicesLoggedIn(isSuccess ? serverAuthCode : std::string(), isSuccess);
        });
}

void SocialHandler::OnGameServicesLoggedIn(const std::string& token, bool isSuccess) {
    previousStateOfLogin = isSuccess;
    if (isSuccess) OnSocialLoginOutEvent.Invoke(true, token);
}

void SocialHandler::SignOut() {
    previousStateOfLogin = false;
    Platform::GameServicesService::Current().SignOut();
    OnSocialLoginOutEvent.Invoke(false, "");
}

void SocialHandler::SignInInSeconds(float s) {
    // The delay grows with the time played so far; nothing in the game calls this.
    StartCoroutine(SignInAfter(static_cast<float>(Platform::Time::GameTime()) + s));
}

Platform::Routine SocialHandler::SignInAfter(float seconds) {
    co_await Platform::WaitForSeconds{seconds};
    SignIn();
}

AchivementsHandler& SocialHandler::AchivementHandler() {
    if (AchivementsHandler* existing = achivementHandler.Get()) return *existing;
    if (AchivementsHandler* singleton = AchivementsHandler::Instance()) {
        achivementHandler = *singleton;
        return *singleton;
    }
    Platform::GameObject& holder = gameObject().GetScene()->CreateGameObject("achivementHandler");
    AchivementsHandler& made = holder.AddComponent<AchivementsHandler>();
    achivementHandler = made;
    return made;
}

void SocialHandler::OnForeground() {
    StopCoroutine(foregroundCheck);
    foregroundCheck = StartCoroutine(ForegroundCheckRoutine());
}

// Real time: the player may come back to a paused game, where game time stands still.
Platform::Routine SocialHandler::ForegroundCheckRoutine() {
    for (int check = 0; check < kForegroundChecks; ++check) {
        if (IsAuthenticated() != previousStateOfLogin) {
            OnPreviousSignInStatusChanged();
            co_return;
        }
        co_await Platform::WaitForSecondsRealtime{kForegroundCheckSeconds};
    }
}

void SocialHandler::OnPreviousSignInStatusChanged() {
    isPreviousStatusChangedToSHowRestorePopup = false;
    if (!IsAuthenticated()) {
        try {
            SignOut();
        } catch (const std::exception& error) {
            LOG_WARNING("social", std::string(socialType) + "sign-out failed: " + error.what());
        }
        if (UIController* controller = UIController::Instance()) {
            using Norvik::Localization::LocalizationHandler;
            controller->ShowInfoPopup(
                LocalizationHandler::GetLocalizedString("oh_ho"),
                LocalizationHandler::GetLocalizedString("gc_message_in_to_out"));
        }
        return;
    }
    Prefs::SetIsStorageRestorePopupShown(false);
    isPreviousStatusChangedToSHowRestorePopup = true;
    // The platform signed the player in while away: no fresh code comes with that.
    OnGameServicesLoggedIn("", true);
}

}  // namespace Ondel
