#include "game/core/splash_screen_handler.h"

#include "game/core/game_states.h"
#include "game/core/intro_story.h"
#include "game/core/locator.h"
#include "game/core/main_menu_state.h"
#include "game/core/player_pref_manager.h"
#include "game/core/state_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"

namespace Brolt {
namespace {

constexpr float kSplashPlaneDistance = 80.0f;
constexpr float kLogoSeconds = 2.0f;

}  // namespace

void SplashScreenHandler::Awake() {
    if (splashCanvas != nullptr) {
        splashCanvas->renderMode = Platform::RenderMode::ScreenSpaceCamera;
        splashCanvas->worldCamera = Platform::Camera::Main();
        splashCanvas->planeDistance = kSplashPlaneDistance;
    }
    if (storyPanel != nullptr) storyPanel->gameObject().SetActive(false);
}

void SplashScreenHandler::Start() {
    StartCoroutine(SplashRoutine());
}

Platform::Routine SplashScreenHandler::SplashRoutine() {
    co_await Platform::WaitForSeconds(kLogoSeconds);

    Platform::Handle<IntroStory> story(storyPanel);
    if (PlayerPrefManager::GetInt(PlayerPrefManager::STORY_SHOWN) == 0 && story) {
        story->gameObject().SetActive(true);
        story->StartStory();
        // Shown as soon as it starts: a player who skips it or quits during it never sees it
        // again (SplashScreenHandlerTest.FirstRunShowsTheStoryOnceAndGoesStraightIntoPlay).
        PlayerPrefManager::SetInt(PlayerPrefManager::STORY_SHOWN, 1);
    }
    if (story && story->storyAnimationInProgress) {
        co_await Platform::WaitUntil(
            [story] { return !story || !story->storyAnimationInProgress; });
    }

    GameStates* states = Locator::gameStates.Get();
    if (states == nullptr) {
        LOG_ERROR("menu", "splash screen: the scene set no GameStates; staying on the splash");
        co_return;
    }
    StateManager::ChangeState(states->mainMenuState.Get());
}

}  // namespace Brolt
