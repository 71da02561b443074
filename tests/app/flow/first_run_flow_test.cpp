#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/core/background_animation.h"
#include "game/core/enemy_spawner.h"
#include "game/core/gameplay_screen_handler.h"
#include "game/core/intro_story.h"
#include "game/core/level_data_tes.h"
#include "game/core/locator.h"
#include "game/core/main_menu_screen_handler.h"
#include "game/core/player_pref_manager.h"
#include "game/core/splash_screen_handler.h"
#include "game/core/state_manager.h"
#include "game/entities/currency.h"
#include "game/entities/currency_spawner.h"
#include "game/entities/player.h"
#include "game/screens/game_over_screen_handler.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/scripted/scripted_input_source.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "support/game_app_fixture.h"

namespace {

using Brolt::Locator;
using Brolt::PlayerPrefManager;
using Brolt::StateManager;

const char* kIntoSplash = "State change from  to SplashState (Brolt.SplashState)";
const char* kSplashToMenu =
    "State change from SplashState (Brolt.SplashState) to MainMenuState (Brolt.MainMenuState)";
const char* kMenuToPlay =
    "State change from MainMenuState (Brolt.MainMenuState) to GameplayState (Brolt.GameplayState)";
const char* kPlayToGameOver =
    "State change from GameplayState (Brolt.GameplayState) to GameOverState (Brolt.GameOverState)";

constexpr double kLogoSeconds = 2.0;
constexpr double kStorySeconds = 11.4;
// Each timed wait of the splash (the logo's and the story's twelve) counts from the end of the
// 0.01 s frame it begins in, so the hand-over to the menu comes that many frames later.
constexpr double kSplashWaitStartFrames = 13 * 0.01;
// A routine's wait ends on the first frame at or past its time: allow two 0.01 s frames.
constexpr double kFrameSlackSeconds = 0.025;
// Level 1 against the bot: a couple of minutes of game time at most.
constexpr int64_t kLevelFrameLimit = 30000;

class FirstRunFlowTest : public Testing::GameAppTest {
protected:
    FirstRunFlowTest() { isBootedInSetUp = false; }

    static Brolt::IntroStory& Story() { return *Locator::splashScreenHandler->storyPanel; }
    static Brolt::GameplayScreenHandler& Level() { return *Locator::gameplayScreenHandler; }
    static size_t ActiveBalls() {
        return Locator::enemySpawner->GetActiveEnemyList().size();
    }
    static size_t SpeechBoxes() {
        return Level().backgroundAnimation->GetActiveObjectsList().size();
    }
    static Platform::Vector2 ShooterOnScreen() {
        return ScreenPointOf(Locator::player->transform().Position());
    }
};

TEST_F(FirstRunFlowTest, FreshInstallShowsTheSplashForTwoSecondsThenTheStoryThenLevelOneWithoutTheMenu) {
    BootApp();
    double storyShownAt = -1.0;
    bool isSplashShownThroughout = true;
    ASSERT_TRUE(RunUntil(
        [&] {
            // The scene's objects exist from the first frame on.
            if (Platform::Time::FrameCount() == 0) return false;
            if (StateManager::IsInGameplay()) return true;
            isSplashShownThroughout &= Locator::splashScreenHandler->gameObject().ActiveInHierarchy();
            if (storyShownAt < 0.0 && Story().gameObject().ActiveInHierarchy()) {
                storyShownAt = Platform::Time::GameTime();
                EXPECT_EQ(PlayerPrefManager::GetInt(PlayerPrefManager::STORY_SHOWN), 1)
                    << "the story counts as shown as soon as it starts";
            }
            return false;
        },
        3000));

    EXPECT_EQ(StateLines(), (std::vector<std::string>{kIntoSplash, kSplashToMenu, kMenuToPlay}));
    EXPECT_TRUE(isSplashShownThroughout);
    EXPECT_NEAR(storyShownAt, kLogoSeconds, kFrameSlackSeconds);
    ASSERT_EQ(StateChanges().size(), 3u);
    EXPECT_NEAR(StateChanges()[1].gameTime, kLogoSeconds + kStorySeconds + kSplashWaitStartFrames,
                kFrameSlackSeconds);
    EXPECT_EQ(StateChanges()[2].frame, StateChanges()[1].frame)
        << "the main menu hands over to play in the frame it is entered";

    EXPECT_FALSE(Locator::splashScreenHandler->gameObject().ActiveInHierarchy());
    EXPECT_FALSE(Locator::mainMenuScreenHandler->gameObject().ActiveInHierarchy())
        << "the first run never shows the menu";
    EXPECT_TRUE(Level().gameObject().ActiveInHierarchy());
    EXPECT_EQ(Level().currentLevel, 1);
    EXPECT_EQ(PlayerPrefManager::GetInt(PlayerPrefManager::CURRENT_LEVEL), 1);
    EXPECT_FALSE(PlayerPrefManager::GetString(PlayerPrefManager::PLAYER_NAME).empty());
    EXPECT_EQ(PlayerPrefManager::GetInt(PlayerPrefManager::TUTORIAL_SHOWN), 0);
    EXPECT_EQ(ProblemLines(), std::vector<std::string>{});
}

TEST_F(FirstRunFlowTest, QuittingDuringTheStoryNeverShowsItAgain) {
    BootApp();
    RunGameSeconds(kLogoSeconds + 3.0);
    ASSERT_TRUE(Story().storyAnimationInProgress);
    ShutdownApp();

    log.Clear();
    BootApp();
    StepFrames(1);  // the scene's objects exist from the first frame on
    bool wasStoryShown = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            wasStoryShown |= Story().gameObject().ActiveInHierarchy();
            return StateManager::IsInGameplay();
        },
        3000));
    EXPECT_FALSE(wasStoryShown);
    ASSERT_EQ(StateChanges().size(), 3u);
    EXPECT_NEAR(StateChanges()[1].gameTime, kLogoSeconds, kFrameSlackSeconds)
        << "straight from the logo to the menu";
    // The tutorial is still owed, so the menu goes on into level 1 at once.
    EXPECT_EQ(StateChanges()[2].line, kMenuToPlay);
}

TEST_F(FirstRunFlowTest, TappingSkipEndsTheStoryAndLevelOneStartsOnTheNextFrames) {
    BootApp();
    // The skip button has slid back into view 4.3 s into the story.
    RunGameSeconds(kLogoSeconds + 5.0);
    ASSERT_TRUE(Story().storyAnimationInProgress);
    ASSERT_NE(Story().skipButton, nullptr);
    const auto* skipRect = Story().skipButton->gameObject().GetComponent<Platform::RectTransform>();
    ASSERT_NE(skipRect, nullptr);
    const double tappedAt = Platform::Time::GameTime();
    Pointer()->Tap(ScreenCentreOf(*skipRect));

    // Down, up (the click), the routine's next look, the change: a handful of frames.
    StepFrames(6);
    ASSERT_TRUE(StateManager::IsInGameplay()) << "the skip tap did not end the story";
    EXPECT_FALSE(Story().storyAnimationInProgress);
    ASSERT_EQ(StateChanges().size(), 3u);
    EXPECT_LT(StateChanges()[1].gameTime, tappedAt + 0.1);
}

TEST_F(FirstRunFlowTest, FirstLevelWaitsForTheFirstTouchBeforeAnyBallEnters) {
    BootApp();
    ASSERT_TRUE(RunUntil([] { return StateManager::IsInGameplay(); }, 3000));
    ASSERT_NE(Level().tutorialPanel, nullptr);

    size_t mostBallsSeen = 0;
    size_t mostBoxesSeen = 0;
    const double untouchedUntil = Platform::Time::GameTime() + 5.0;
    RunUntil(
        [&] {
            mostBallsSeen = std::max(mostBallsSeen, ActiveBalls());
            mostBoxesSeen = std::max(mostBoxesSeen, SpeechBoxes());
            return Platform::Time::GameTime() >= untouchedUntil;
        },
        5000);
    EXPECT_EQ(mostBallsSeen, 0u);
    EXPECT_EQ(mostBoxesSeen, 0u) << "the speech boxes wait for the touch too";
    EXPECT_EQ(Locator::levelDataTes->_nrOfSpawnedBalls, 0);
    EXPECT_FLOAT_EQ(Level().tutorialPanel->transform().LocalScale().x, 1.0f)
        << "the tutorial hint is up while the level waits";
    EXPECT_FALSE(Level().firstTouchDown);

    // A tap: the finger is up again at once, so the game is back in slow motion while the
    // hint shrinks.
    Pointer()->Tap(ShooterOnScreen());
    ASSERT_TRUE(RunUntil([] { return Level().firstTouchDown; }, 5));
    const double touchedAt = Platform::Time::UnscaledTime();
    EXPECT_EQ(PlayerPrefManager::GetInt(PlayerPrefManager::TUTORIAL_SHOWN), 1);
    ASSERT_TRUE(RunUntil(
        [] { return Level().tutorialPanel->transform().LocalScale().x <= 0.0f; }, 100));
    EXPECT_NEAR(Platform::Time::UnscaledTime() - touchedAt, 0.2, kFrameSlackSeconds)
        << "the hint shrinks on real time";
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 0.5f);

    EXPECT_GT(SpeechBoxes(), 0u) << "the speech boxes start rising with the spawning";
    EXPECT_TRUE(RunUntil([] { return ActiveBalls() > 0; }, 1000))
        << "no ball entered after the first touch";
}

TEST_F(FirstRunFlowTest, BotBootedWithTheGameWinsLevelOneAndTheLevelCompleteScreenFollows) {
    setup.isAutoplay = true;
    // A seed whose level 1 announces its final ball.
    setup.seed = 2;
    BootApp();
    ASSERT_TRUE(RunUntil([] { return StateManager::IsInGameplay(); }, 3000));
    // The bot leaves the story alone.
    EXPECT_NEAR(StateChanges()[1].gameTime, kLogoSeconds + kStorySeconds + kSplashWaitStartFrames,
                kFrameSlackSeconds);

    int target = 0;
    int64_t targetReachedFrame = -1;
    int64_t wonFrame = -1;
    double wonAt = 0.0;
    bool werePickupsLyingAtWin = false;
    int bannerShows = 0;
    double bannerShownAt = -1.0;
    double bannerSeconds = 0.0;
    int64_t bannerHiddenFrame = -1;
    ASSERT_TRUE(RunUntil(
        [&] {
            const Brolt::GameplayScreenHandler& level = Level();
            const int64_t frame = Platform::Time::FrameCount();
            const bool isBannerUp = level.finalBallText->ActiveInHierarchy();
            if (isBannerUp && bannerShownAt < 0.0) {
                ++bannerShows;
                bannerShownAt = Platform::Time::GameTime();
            } else if (!isBannerUp && bannerShownAt >= 0.0) {
                bannerSeconds = Platform::Time::GameTime() - bannerShownAt;
                bannerShownAt = -1.0;
                bannerHiddenFrame = frame;
            }
            target = std::max(target, level.totalLevelScore);
            if (targetReachedFrame < 0 && target > 0 && level.smallEnemiesDestroyed >= target) {
                targetReachedFrame = frame;
            }
            if (wonFrame < 0 && level.levelCompleted) {
                wonFrame = frame;
                wonAt = Platform::Time::GameTime();
                werePickupsLyingAtWin =
                    !Locator::currencySpawner->GetActiveObjectsList().empty();
            }
            return !StateManager::IsInGameplay();
        },
        kLevelFrameLimit))
        << "the bot neither won nor lost level 1 in time";

    EXPECT_TRUE(Level().levelCompleted) << "the bot lost level 1";
    EXPECT_EQ(target, 10) << "level 1 asks for 10 small balls";
    EXPECT_TRUE(Level().finalBallTextShown);
    EXPECT_EQ(bannerShows, 1) << "the final-ball banner comes once a level";
    // It goes with the heads-up display when the win comes first.
    if (bannerHiddenFrame != wonFrame) {
        EXPECT_NEAR(bannerSeconds, 3.0, kFrameSlackSeconds);
    }
    EXPECT_EQ(wonFrame, targetReachedFrame)
        << "won at the end of the frame in which the tenth small ball died";
    // Lying pick-ups are pulled in for 1 s first; nobody is passed in the league yet.
    EXPECT_NEAR(StateChanges().back().gameTime - wonAt, werePickupsLyingAtWin ? 1.0 : 0.0,
                kFrameSlackSeconds);
    EXPECT_TRUE(Locator::currencySpawner->GetActiveObjectsList().empty());
    EXPECT_GT(PlayerPrefManager::GetInt(PlayerPrefManager::PLAYER_COINS), 0)
        << "the coins the level dropped reach the stored balance";
    EXPECT_EQ(PlayerPrefManager::GetInt(PlayerPrefManager::CURRENT_LEVEL), 2);
    EXPECT_EQ(PlayerPrefManager::GetInt(PlayerPrefManager::TUTORIAL_SHOWN), 1);
    EXPECT_GE(PlayerPrefManager::GetInt(PlayerPrefManager::TOTAL_KILLS), target);
    EXPECT_EQ(StateLines(), (std::vector<std::string>{kIntoSplash, kSplashToMenu, kMenuToPlay,
                                                      kPlayToGameOver}));
    EXPECT_TRUE(Locator::gameOverScreenHandler->gameObject().ActiveInHierarchy())
        << "a won regular level shows the level-complete screen";
    EXPECT_EQ(ActiveBalls(), 0u);
    EXPECT_EQ(ProblemLines(), std::vector<std::string>{});
}

}  // namespace
