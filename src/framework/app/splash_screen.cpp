#include "framework/app/splash_screen.h"

#include "framework/app/game_scene_manager.h"
#include "framework/app/game_script.h"
#include "framework/app/loader_script.h"
#include "framework/base/top_most_black_overlay.h"
#include "framework/base/ui_controller.h"
#include "framework/localization/localization_handler.h"
#include "framework/monetization/ad_consent_flow.h"
#include "framework/monetization/ad_manager.h"
#include "framework/services/analytics/event_handler.h"
#include "framework/services/prefs.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/run_state.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_tweens.h"

namespace Ondel {
namespace {

constexpr float kLogoFadeSeconds = 1.15f;
constexpr float kLogoHoldSeconds = 0.1f;
constexpr float kGameScriptCheckDelay = 0.025f;
constexpr float kTimeOutCheckSeconds = 0.1f;
constexpr const char* kGameScriptName = "GameScript";

void SetAlpha(Platform::Image& image, float alpha) {
    Platform::Color color = image.color;
    color.a = alpha;
    image.color = color;
}

}  // namespace

bool SplashScreen::canLoadMainScene = false;
const Platform::RunState::Entry canLoadMainSceneRunState(
    "SplashScreen::canLoadMainScene", [] { SplashScreen::canLoadMainScene = false; });

void SplashScreen::Awake() {
    if (Platform::Image* logo = logoIcon.Get()) SetAlpha(*logo, 0.0f);
}

void SplashScreen::Start() {
    Platform::Image* logo = logoIcon.Get();
    if (logo == nullptr || Platform::TweenSystem::Current() == nullptr) {
        if (logo != nullptr) SetAlpha(*logo, 1.0f);
        OnLogoAnimationCompleted();
    } else {
        sequence = Platform::TweenSystem::CreateSequence()
                       .Append(Platform::DOFade(*logo, 1.0f, kLogoFadeSeconds)
                                   .SetEase(Platform::Ease::Linear))
                       .AppendInterval(kLogoHoldSeconds);
        sequence.OnComplete([this] { OnLogoAnimationCompleted(); });
    }
    StartCoroutine(EnsureGameScript());
}

Platform::Routine SplashScreen::EnsureGameScript() {
    co_await Platform::WaitForSeconds{kGameScriptCheckDelay};
    Platform::Scene& scene = *gameObject().GetScene();
    Platform::GameObject* holder = scene.FindRoot(kGameScriptName);
    if (holder == nullptr || holder->GetComponent<GameScript>() == nullptr) {
        scene.CreateGameObject(kGameScriptName).AddComponent<GameScript>();
    }
}

void SplashScreen::OnLogoAnimationCompleted() {
    animCompletedTime = static_cast<float>(Platform::Time::GameTime());
    StartCoroutine(LoadRoutine());
}

void SplashScreen::ShowConsentPopup() {
    if (TopMostBlackOverlay* overlay = TopMostBlackOverlay::Instance()) overlay->ShowOverlay();
    if (consentSettingsPopup) {
        auto& popup = Platform::Instantiate<ConsentSettingsPopup>(
            consentSettingsPopup.build, nullptr, "ConsentSettingsPopup");
        popup.UpdateCanvasOrder();
        popup.gameObject().SetActive(true);
    }
    EventHandler::LogEvent("consent_shown", {{"sign_in_state", EventHandler::SignInState()}});
}

Platform::Routine SplashScreen::LoadRoutine() {
    if (Prefs::IsATTDetermined()) {
        if (AdManager* ads = AdManager::Instance()) ads->InitializeAdNetwork();
    } else {
        ShowConsentPopup();
        co_await Platform::WaitUntil([] { return Prefs::IsATTDetermined(); });
    }

    AdConsentFlow::InitGDPR();
    if (LoaderScript* loader = LoaderScript::Instance()) loader->ShowLoaderWithKey("loading_splash");
    co_await Platform::WaitUntil([] { return AdConsentFlow::IsConsentFormResponseReceived(); });
    if (AdConsentFlow::IsConsentFormRequired() && !AdConsentFlow::IsConsentObtained()) {
        LoaderScript::HideIfPresent();
        if (UIController* controller = UIController::Instance()) {
            controller->ShowInfoPopup(Norvik::Localization::LocalizationHandler::GetLocalizedString(
                                          "something_went_wrong"),
                                      AdConsentFlow::GetErrorMessage());
        }
        co_return;
    }
    LoaderScript::HideIfPresent();
    co_await Platform::NextFrame{};

    while (!canLoadMainScene &&
           Platform::Time::GameTime() - animCompletedTime < timeOutDuration) {
        co_await Platform::WaitForSeconds{kTimeOutCheckSeconds};
    }
    GameSceneManager::LoadHomeScreen(true);
}

}  // namespace Ondel
