#include "game/core/splash_screen_handler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/game_states.h"
#include "game/core/gameplay_screen_handler.h"
#include "game/core/gameplay_state.h"
#include "game/core/intro_story.h"
#include "game/core/main_menu_screen_handler.h"
#include "game/core/main_menu_state.h"
#include "game/core/player_pref_manager.h"
#include "game/core/splash_state.h"
#include "game/core/state_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "support/main_menu_flow_fixture.h"

namespace Brolt {
namespace {

using Prefs = PlayerPrefManager;

constexpr int kTenSecondsOfFrames = 1000;
constexpr int kTwentySecondsOfFrames = 2000;

class SplashScreenHandlerTest : public Testing::MainMenuFlowTest {
protected:
    bool IsCurrent(IState* state) const { return StateManager::CurrentState() == state; }
    bool IsStoryOn() const { return story->gameObject().ActiveSelf(); }
};

TEST_F(SplashScreenHandlerTest, FirstSwitchOnGivesTheCanvasTheMainCameraAndHidesTheStory) {
    LoadScreens();
    EXPECT_TRUE(IsStoryOn()) << "the bare scene leaves the story on; the handler hides it";
    StateManager::ChangeState(states->splashState.Get());
    EXPECT_FALSE(IsStoryOn());
    EXPECT_EQ(splash->splashCanvas->renderMode, Platform::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(splash->splashCanvas->worldCamera.Get(), Platform::Camera::Main());
    EXPECT_FLOAT_EQ(splash->splashCanvas->planeDistance, 80.0f);
}

TEST_F(SplashScreenHandlerTest, FirstRunShowsTheStoryOnceAndGoesStraightIntoPlay) {
    LoadScreens(/*withGameManager=*/true);
    ASSERT_TRUE(StepUntil([this] { return IsCurrent(states->splashState.Get()); }, 3));
    const double splashShown = Platform::Time::GameTime();

    ASSERT_TRUE(StepUntil([this] { return IsStoryOn(); }, kTenSecondsOfFrames));
    const double storyStarted = Platform::Time::GameTime();
    EXPECT_NEAR(storyStarted - splashShown, 2.0, 0.015);
    // Stored at the start, so that leaving during the story does not bring it back.
    EXPECT_EQ(Prefs::GetInt(Prefs::STORY_SHOWN), 1);
    EXPECT_TRUE(story->storyAnimationInProgress);
    EXPECT_TRUE(IsCurrent(states->splashState.Get()));

    ASSERT_TRUE(
        StepUntil([this] { return !story->storyAnimationInProgress; }, kTwentySecondsOfFrames));
    // 11.4 s of waits, plus the frame each of the story's twelve waits begins in.
    EXPECT_NEAR(Platform::Time::GameTime() - storyStarted, 11.4 + 12 * kFrameSeconds, 0.005);
    ASSERT_TRUE(StepUntil([this] { return !IsCurrent(states->splashState.Get()); }, 2));

    // Tutorial not yet shown: the menu hands over to play in the same change.
    const std::vector<std::string> lines = StateLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "State change from  to " + states->splashState->DisplayText());
    EXPECT_EQ(lines[1], "State change from " + states->splashState->DisplayText() + " to " +
                            states->mainMenuState->DisplayText());
    EXPECT_EQ(lines[2], "State change from " + states->mainMenuState->DisplayText() + " to " +
                            states->gameplayState->DisplayText());
    TakeLevelStartProblems();
    EXPECT_TRUE(IsCurrent(states->gameplayState.Get()));
    EXPECT_FALSE(splash->gameObject().ActiveSelf());
    EXPECT_FALSE(menu->gameObject().ActiveSelf());
    EXPECT_EQ(Prefs::GetInt(Prefs::CURRENT_LEVEL), 1);
    EXPECT_EQ(gameplay->currentLevel, 1);
}

TEST_F(SplashScreenHandlerTest, LaterRunSkipsTheStoryAndOpensTheMenuAfterTwoSeconds) {
    Prefs::SetInt(Prefs::STORY_SHOWN, 1);
    Prefs::SetInt(Prefs::TUTORIAL_SHOWN, 1);
    LoadScreens(/*withGameManager=*/true);
    ASSERT_TRUE(StepUntil([this] { return IsCurrent(states->splashState.Get()); }, 3));
    const double splashShown = Platform::Time::GameTime();

    ASSERT_TRUE(
        StepUntil([this] { return !IsCurrent(states->splashState.Get()); }, kTenSecondsOfFrames));
    EXPECT_NEAR(Platform::Time::GameTime() - splashShown, 2.0, 0.015);
    EXPECT_TRUE(IsCurrent(states->mainMenuState.Get()));
    EXPECT_FALSE(IsStoryOn());
    EXPECT_FALSE(story->storyAnimationInProgress);
    EXPECT_TRUE(menu->gameObject().ActiveSelf());
    EXPECT_EQ(StateLines().size(), 2u);
}

TEST_F(SplashScreenHandlerTest, SkippedStoryHandsOverToTheMenuOnTheNextFrame) {
    Prefs::SetInt(Prefs::TUTORIAL_SHOWN, 1);
    LoadScreens(/*withGameManager=*/true);
    ASSERT_TRUE(StepUntil([this] { return IsStoryOn(); }, kTenSecondsOfFrames));
    Step(150);  // well into the story
    ASSERT_TRUE(story->storyAnimationInProgress);

    story->skipButton->onClick.Invoke();
    EXPECT_FALSE(story->storyAnimationInProgress);
    EXPECT_TRUE(IsCurrent(states->splashState.Get()));
    Step();
    EXPECT_TRUE(IsCurrent(states->mainMenuState.Get()));
    EXPECT_EQ(Prefs::GetInt(Prefs::STORY_SHOWN), 1);
}

TEST_F(SplashScreenHandlerTest, StoryTimeIsGameTimeSoSlowMotionStretchesTheSplash) {
    Prefs::SetInt(Prefs::STORY_SHOWN, 1);
    Prefs::SetInt(Prefs::TUTORIAL_SHOWN, 1);
    LoadScreens(/*withGameManager=*/true);
    Platform::Time::SetTimeScale(0.5f);
    Step(300);  // 3 s of real time, 1.5 s of game time
    EXPECT_TRUE(IsCurrent(states->splashState.Get()));
    Step(150);
    EXPECT_TRUE(IsCurrent(states->mainMenuState.Get()));
}

}  // namespace
}  // namespace Brolt
