#include "game/core/main_menu_screen_handler.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <system_error>

#include "framework/base/ui_controller.h"
#include "game/config/remote_config_manager.h"
#include "framework/localization/localization_handler.h"
#include "game/core/game_events.h"
#include "game/core/game_states.h"
#include "game/core/gameplay_screen_handler.h"
#include "game/core/gameplay_state.h"
#include "game/core/locator.h"
#include "game/core/player_pref_manager.h"
#include "game/core/state_manager.h"
#include "game/entities/upgrade_button.h"
#include "game/monetization/interstitial_pacing.h"
#include "game/screens/bottom_panel.h"
#include "game/screens/home_panel.h"
#include "game/screens/leaderboard_canvas.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/services/device_services.h"
#include "platform/tween/tween_handle.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_tweens.h"

namespace Brolt {
namespace {

constexpr float kTransitionSeconds = 0.5f;

constexpr const char* kDefaultNameKey = "default_name";

void ShowRateUsPopup() {
    LOG_INFO("menu", "rate-us prompt");
    if (Ondel::UIController* controller = Ondel::UIController::Instance()) {
        controller->ShowRateUsPopup();
    }
}
void ShowUpdatePopup(bool isForced) {
    LOG_INFO("menu", isForced ? "update prompt (forced)" : "update prompt");
    if (Ondel::UIController* controller = Ondel::UIController::Instance()) {
        controller->ShowUpdatePopup();
    }
}
void QuitGamePopup() {
    LOG_INFO("menu", "quit popup");
    if (Ondel::UIController* controller = Ondel::UIController::Instance()) {
        controller->QuitGamePopup();
    }
}

}  // namespace

bool ParseVersionNumber(const std::string& versionText, float& version) {
    size_t begin = 0;
    size_t end = versionText.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(versionText[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(versionText[end - 1]))) --end;
    if (begin == end) return false;
    const char* first = versionText.data() + begin;
    const char* last = versionText.data() + end;
    if (*first == '+') ++first;  // from_chars takes no plus sign
    float parsed = 0.0f;
    // from_chars always reads '.' as the decimal point, whatever the process locale.
    const auto [stop, error] = std::from_chars(first, last, parsed, std::chars_format::fixed);
    if (error != std::errc() || stop != last || !std::isfinite(parsed)) return false;
    version = parsed;
    return true;
}

MainMenuScreenHandler::MainMenuScreenHandler() {
    ReceiveUpdates(Platform::kUpdate);
}

void MainMenuScreenHandler::Init() {
    if (PlayerPrefManager::GetString(PlayerPrefManager::PLAYER_NAME).empty()) {
        PlayerPrefManager::SetString(PlayerPrefManager::PLAYER_NAME,
                                     Norvik::Localization::LocalizationHandler::GetLocalizedString(kDefaultNameKey));
    }
    if (PlayerPrefManager::GetInt(PlayerPrefManager::CURRENT_LEVEL) == 0) {
        PlayerPrefManager::SetInt(PlayerPrefManager::CURRENT_LEVEL, 1);
    }
    if (GameplayScreenHandler* gameplay = Locator::gameplayScreenHandler.Get()) {
        gameplay->MoveScreenUp();
    }
    if (GameplayScreenHandler* gameplay = Locator::gameplayScreenHandler.Get()) {
        if (LeaderboardCanvas* board = gameplay->leaderboardCanvas.Get()) {
            board->UpdateLeaderboard();
        }
    }
    if (BottomPanel* bar = bottomPanel.Get()) bar->ShowHomePanel();

    const int tutorialShown = PlayerPrefManager::GetInt(PlayerPrefManager::TUTORIAL_SHOWN);
    if (tutorialShown == 1) {
        ShowRateUsPromptIfDue();
        if (!isUpdatePopupShown) ShowUpdatePromptIfDue();
        GameEvents::TriggerEvent_HomeScreenShownAfterLoading();
    } else if (tutorialShown == 0) {
        GameEvents::TriggerEvent_TutorialHomeScreenShown();
        EnterGameplayDirectly();
    }
}

void MainMenuScreenHandler::ShowRateUsPromptIfDue() {
    GameplayScreenHandler* gameplay = Locator::gameplayScreenHandler.Get();
    if (gameplay == nullptr) return;
    const RateUs rateUs = RemoteConfigManager::RateUs();
    const int sessions = PlayerPrefManager::GetInt(PlayerPrefManager::RATE_US_SESSION_COUNT);
    if (sessions >= rateUs.rateUsSessionLimit ||
        gameplay->rateUsGameplayCompletionsCount != rateUs.rateUsGameplayCompletionInterval) {
        return;
    }
    ShowRateUsPopup();
    // Moving the count past the interval keeps the prompt to once per run.
    gameplay->rateUsGameplayCompletionsCount += 1;
    PlayerPrefManager::SetInt(PlayerPrefManager::RATE_US_SESSION_COUNT, sessions + 1);
}

void MainMenuScreenHandler::ShowUpdatePromptIfDue() {
    const std::string versionText = Platform::DeviceServices::Current().AppVersionName();
    float version = 0.0f;
    if (!ParseVersionNumber(versionText, version)) {
        // Not an error: a dotted version such as "0.1.0" just cannot be compared, so nothing is
        // shown (MainMenuUpdatePromptTest). Said once per run.
        if (!isVersionTextReported) {
            isVersionTextReported = true;
            LOG_INFO("menu",
                     "app version \"" + versionText + "\" is not a plain number; no update prompt");
        }
        return;
    }
    const UpdatePopup update = RemoteConfigManager::UpdatePopup();
    if (version < update.forceUpdateVersion) {
        // The flag stays false, so the forced prompt comes back on every entry.
        ShowUpdatePopup(true);
    } else if (version < update.updateVersion) {
        isUpdatePopupShown = true;
        ShowUpdatePopup(false);
    }
}

void MainMenuScreenHandler::EnterGameplayDirectly() {
    if (GameplayScreenHandler* gameplay = Locator::gameplayScreenHandler.Get()) {
        gameplay->MoveScreenDown(0.0f);
    }
    GameStates* states = Locator::gameStates.Get();
    if (states == nullptr) {
        LOG_ERROR("menu", "main menu: the scene set no GameStates; cannot start the first level");
        return;
    }
    StateManager::ChangeState(states->gameplayState.Get());
}

void MainMenuScreenHandler::Update() {
    if (Platform::Input::GetKeyDown(Platform::KeyCode::Escape)) QuitGamePopup();
}

void MainMenuScreenHandler::OnDisable() {
    isTransitionRunning = false;
}

void MainMenuScreenHandler::OnClickPlayButton() {
    if (isTransitionRunning) return;
    StartCoroutine(TransitionIntoGameplay());
    InterstitialPacing::OnPlayPressed();
}

Platform::Routine MainMenuScreenHandler::TransitionIntoGameplay() {
    isTransitionRunning = true;
    BottomPanel* bar = bottomPanel.Get();
    HomePanel* home = bar != nullptr ? bar->GetHomePanel() : nullptr;
    if (UpgradeButton* fireRate = home != nullptr ? home->FireRateUpgradeBtn() : nullptr) {
        fireRate->EnableUpgradeButtonIntro(false);
    }
    Platform::Handle<Platform::CanvasGroup> group(mainMenuCanvasGroup);
    Platform::TweenerHandle fade;
    if (group) fade = Platform::DOFade(*group, 0.0f, kTransitionSeconds);
    if (GameplayScreenHandler* gameplay = Locator::gameplayScreenHandler.Get()) {
        gameplay->MoveScreenDown(kTransitionSeconds);
    }
    if (group) {
        co_await Platform::WaitUntil([group] { return !group || group->alpha == 0.0f; });
    }

    fade.Complete();
    if (group) group->alpha = 1.0f;
    isTransitionRunning = false;
    GameStates* states = Locator::gameStates.Get();
    if (states == nullptr) {
        LOG_ERROR("menu", "main menu: the scene set no GameStates; cannot start play");
        co_return;
    }
    StateManager::ChangeState(states->gameplayState.Get());
}

}  // namespace Brolt
