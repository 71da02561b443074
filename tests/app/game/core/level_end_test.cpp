#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/core/game_states.h"
#include "game/core/gameplay_screen_handler.h"
#include "game/core/level_data_tes.h"
#include "game/core/locator.h"
#include "game/core/main_menu_state.h"
#include "game/core/player_pref_manager.h"
#include "game/core/state_manager.h"
#include "game/core/time_handler.h"
#include "game/entities/coin_generator.h"
#include "game/entities/currency.h"
#include "game/entities/currency_spawner.h"
#include "game/entities/enemy.h"
#include "game/entities/normal_player.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "support/level_flow_fixture.h"

// How a level ends: the win of a regular level and its sequence, the loss, the revive and the
// pause popup, played through the level controller in the whole game.
namespace Brolt {
namespace {

using Platform::Vector3;
using Testing::CaseName;

// A frame of slack on a wait measured across frames.
constexpr double kOneFrame = 0.0101;
// A timed wait counts from the end of the frame it begins in, so it ends that frame later.
constexpr double kWaitStartFrame = 0.01;

int StoredInt(const std::string& key) {
    return PlayerPrefManager::GetInt(key);
}

class LevelEndTest : public Testing::LevelFlowTest {
protected:
    /// Kills the kept-back ball inside the next frame's Update and runs that frame; `inLate`
    /// runs in the same frame's LateUpdate, after the death and before the end of the frame.
    void KillLastBallInNextFrame(std::function<void()> inLate = {}) {
        Enemy* last = LastSmallBall();
        ASSERT_NE(last, nullptr);
        bool isKilled = false;
        inNextUpdate = [last, &isKilled] {
            Kill(*last);
            isKilled = true;
        };
        inNextLateUpdate = std::move(inLate);
        StepFrames(1);
        ASSERT_TRUE(isKilled);
    }
};

// --- Winning a regular level ---------------------------------------------------------------

TEST_F(LevelEndTest, TargetTenIsWonAtTheEndOfTheFrameInWhichTheTenthSmallBallDies) {
    EnterLevel(1);
    ASSERT_EQ(Generator().ballsNeededInCurrentLevel, 10);
    ASSERT_TRUE(PlayUntilOneSmallBallIsLeft());
    EXPECT_EQ(Level().smallEnemiesDestroyed, 9);
    EXPECT_FLOAT_EQ(Level().levelProgress, 0.9f);

    // Every ball is released but one is still up: the level goes on.
    StepGameSeconds(2.0);
    EXPECT_FALSE(Level().levelCompleted);
    EXPECT_TRUE(IsInGameplay());
    EXPECT_TRUE(IsHudOn());
    ASSERT_EQ(ActiveBalls().size(), 1u);

    float progressBeforeEndOfFrame = 0.0f;
    bool wasWonBeforeEndOfFrame = true;
    KillLastBallInNextFrame([&] {
        progressBeforeEndOfFrame = Level().levelProgress;
        wasWonBeforeEndOfFrame = Level().levelCompleted;
    });
    EXPECT_FLOAT_EQ(progressBeforeEndOfFrame, 1.0f);
    EXPECT_FALSE(wasWonBeforeEndOfFrame);
    EXPECT_TRUE(Level().levelCompleted);

    // The win closes the level at once and stores the next level before the sequence runs.
    EXPECT_EQ(StoredInt(PlayerPrefManager::CURRENT_LEVEL), 2);
    EXPECT_TRUE(IsInGameplay());
    EXPECT_EQ(Level().rateUsGameplayCompletionsCount, 1);
    EXPECT_FALSE(IsHudOn());
    EXPECT_TRUE(ActiveBalls().empty());
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(IsSoundPlaying("level_win"));
    EXPECT_FALSE(IsSoundPlaying("main_bg"));
}

struct WonSequenceCase {
    const char* name;
    bool leavesPickupsOnTheField;
    double secondsToGameOver;
};

class WonRegularLevelSequenceTest : public LevelEndTest,
                                    public testing::WithParamInterface<WonSequenceCase> {};

TEST_P(WonRegularLevelSequenceTest, ReachesTheGameOverStateAfterPullingInThePickups) {
    const WonSequenceCase& row = GetParam();
    EnterLevel(1);
    ASSERT_TRUE(PlayUntilOneSmallBallIsLeft());
    KillLastBallInNextFrame([&] {
        if (!row.leavesPickupsOnTheField) Locator::currencySpawner->ResetPool();
    });
    ASSERT_TRUE(Level().levelCompleted);
    const double wonAtGame = GameNow();
    const double wonAtReal = RealNow();
    const std::vector<Currency*> lying = Locator::currencySpawner->GetActiveObjectsList();
    EXPECT_EQ(lying.empty(), !row.leavesPickupsOnTheField);
    std::map<Currency*, float> distanceAtWin;
    const Vector3 shooter = Shooter().transform().Position();
    for (Currency* pickup : lying) {
        distanceAtWin[pickup] = Vector3::Distance(pickup->transform().Position(), shooter);
    }

    if (row.leavesPickupsOnTheField) {
        StepGameSeconds(0.5);
        for (Currency* pickup : lying) {
            if (!pickup->gameObject().ActiveInHierarchy()) continue;  // collected
            EXPECT_LT(Vector3::Distance(pickup->transform().Position(), shooter),
                      distanceAtWin[pickup]);
        }
    }
    ASSERT_TRUE(StepUntil([&] { return IsOnGameOver(); }, 500));
    EXPECT_NEAR(GameNow() - wonAtGame, row.secondsToGameOver, kOneFrame);
    EXPECT_NEAR(RealNow() - wonAtReal, row.secondsToGameOver, kOneFrame);

    // The sequence closed the level and counted it.
    EXPECT_TRUE(Locator::currencySpawner->GetActiveObjectsList().empty());
    EXPECT_EQ(Level().smallEnemiesDestroyed, 0);
    EXPECT_EQ(Level().currentEnemyIndex, 0);
    EXPECT_EQ(Level().currentLevel, 2);
    EXPECT_EQ(StateChangeLines().back(),
              "State change from GameplayState (Brolt.GameplayState) to "
              "GameOverState (Brolt.GameOverState)");
}

INSTANTIATE_TEST_SUITE_P(Pickups, WonRegularLevelSequenceTest,
                         testing::Values(WonSequenceCase{"WithPickupsAfterOneSecond", true,
                                                         1.0 + kWaitStartFrame},
                                         WonSequenceCase{"WithoutPickupsAtOnce", false, 0.0}),
                         CaseName());

TEST_F(LevelEndTest, DeathReportedAfterTheWinCountsForNothing) {
    EnterLevel(1);
    ASSERT_TRUE(PlayUntilOneSmallBallIsLeft());
    KillLastBallInNextFrame();
    ASSERT_TRUE(Level().levelCompleted);
    DieNow();
    EXPECT_FALSE(NormalPlayer::isPlayerPaused);
    StepGameSeconds(2.0);
    EXPECT_TRUE(IsOnGameOver());
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 1.0f);
    EXPECT_EQ(StateChangeLines().size(), 4u);  // splash, menu, play, game over: no second sequence
}

// --- Losing, revive and the pause popup ------------------------------------------------------

TEST_F(LevelEndTest, LossPausesTimeAfterOneSecondAndThenShowsTheGameOverScreen) {
    EnterLevel(1);
    StepGameSeconds(1.0);
    const double diedAtGame = GameNow();
    const double diedAtReal = RealNow();
    DieNow();
    EXPECT_TRUE(NormalPlayer::isPlayerPaused);
    EXPECT_FALSE(IsHudOn());
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(IsSoundPlaying("level_fail"));
    // The spawn routine goes on: balls may still enter in the sequence's first second.
    EXPECT_TRUE(Level().IsRoutineRunning(Level().enemySpawningCor));

    ASSERT_TRUE(StepUntil([&] { return IsOnGameOver(); }, 500));
    EXPECT_NEAR(GameNow() - diedAtGame, 1.0, kOneFrame);
    EXPECT_NEAR(RealNow() - diedAtReal, 1.0, kOneFrame);
    EXPECT_EQ(Platform::Time::TimeScale(), 0.0f);
    EXPECT_FALSE(Level().levelCompleted);
    EXPECT_EQ(StoredInt(PlayerPrefManager::CURRENT_LEVEL), 1);

    const double pausedAt = GameNow();
    StepFrames(100);
    EXPECT_EQ(GameNow(), pausedAt);
    EXPECT_TRUE(IsOnGameOver());
}

TEST_F(LevelEndTest, BallDyingAfterTheDeathCountsButOnlyTheReviveTakesTheWin) {
    EnterLevel(1);
    ASSERT_TRUE(PlayUntilOneSmallBallIsLeft());
    const int killsBefore = Level().levelKills;
    const int cumulativeBefore = Level().cumulativeLevelKills;
    const int storedKillsBefore = StoredInt(PlayerPrefManager::TOTAL_KILLS);

    DieNow();
    EXPECT_FALSE(IsCompletionWatcherRunning());
    Kill(*LastSmallBall());
    EXPECT_EQ(Level().levelKills, killsBefore + 1);
    EXPECT_EQ(Level().cumulativeLevelKills, cumulativeBefore + 1);
    EXPECT_EQ(StoredInt(PlayerPrefManager::TOTAL_KILLS), storedKillsBefore + 1);
    EXPECT_EQ(Level().smallEnemiesDestroyed, 10);
    EXPECT_FLOAT_EQ(Level().levelProgress, 1.0f);

    ASSERT_TRUE(StepUntil([&] { return IsOnGameOver(); }, 500));
    EXPECT_FALSE(Level().levelCompleted);
    EXPECT_EQ(StoredInt(PlayerPrefManager::CURRENT_LEVEL), 1);
}

TEST_F(LevelEndTest, ReviveAfterProgressReachedOneWinsAtOnce) {
    EnterLevel(1);
    ASSERT_TRUE(PlayUntilOneSmallBallIsLeft());
    DieNow();
    Kill(*LastSmallBall());
    ASSERT_TRUE(StepUntil([&] { return IsOnGameOver(); }, 500));
    ASSERT_FALSE(Level().levelCompleted);

    Revive();
    // No frame has run: the restarted watcher's first test took the win.
    EXPECT_TRUE(Level().levelCompleted);
    EXPECT_EQ(StoredInt(PlayerPrefManager::CURRENT_LEVEL), 2);
    EXPECT_FALSE(IsHudOn());
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 1.0f);

    const double wonAt = GameNow();
    ASSERT_TRUE(StepUntil([&] { return IsOnGameOver(); }, 500));
    EXPECT_LE(GameNow() - wonAt, 1.0 + kWaitStartFrame + kOneFrame);
    EXPECT_FALSE(IsHudOn());
}

TEST_F(LevelEndTest, ReviveCarriesOverTheCountersTheGeneratorAndTheBalls) {
    EnterLevel(2);
    // Small balls pile up (they are not killed) while the bigger ones split.
    for (int frame = 0; frame < 300; ++frame) {
        KillBalls([](const Enemy& ball) { return ball.GetEnemyType() != EnemyType::S; });
        StepFrames(1);
    }
    KillBalls([](const Enemy& ball) { return ball.GetEnemyType() == EnemyType::S; });
    StepFrames(20);
    Locator::coinGenerator->cupsDropped = 2;
    ASSERT_TRUE(Generator().IsNewEnemyAvailable());

    DieNow();
    // A ball that dies during the sequence counts, and its count is kept too.
    StepFrames(10);
    ASSERT_FALSE(ActiveBalls().empty());
    const int killsAtDeath = Level().levelKills;
    Kill(*ActiveBalls().front());
    EXPECT_EQ(Level().levelKills, killsAtDeath + 1);
    ASSERT_TRUE(StepUntil([&] { return IsOnGameOver(); }, 500));
    ASSERT_FALSE(ActiveBalls().empty());

    const GameplayScreenHandler& level = Level();
    const LevelDataTes& generator = Generator();
    const int levelKills = level.levelKills;
    const int cumulativeKills = level.cumulativeLevelKills;
    const int smallDestroyed = level.smallEnemiesDestroyed;
    const int enemyIndex = level.currentEnemyIndex;
    const float progress = level.levelProgress;
    const int smallReleased = generator._nrOfSpawnedSmallBallsTotal;
    const int ballsReleased = generator._nrOfSpawnedBalls;
    const float playTime = generator._playTimeInLevel;
    const std::vector<Enemy*> balls = ActiveBalls();
    std::vector<int> tags;
    for (const Enemy* ball : balls) tags.push_back(ball->currentTagNumber);
    ASSERT_GT(smallDestroyed, 0);

    Revive();
    EXPECT_FALSE(level.levelCompleted);
    EXPECT_EQ(level.levelKills, levelKills);
    EXPECT_EQ(level.cumulativeLevelKills, cumulativeKills);
    EXPECT_EQ(level.smallEnemiesDestroyed, smallDestroyed);
    EXPECT_EQ(level.currentEnemyIndex, enemyIndex);
    EXPECT_EQ(level.levelProgress, progress);
    EXPECT_EQ(level.currentLevel, 2);
    EXPECT_EQ(generator._nrOfSpawnedSmallBallsTotal, smallReleased);
    EXPECT_EQ(generator._nrOfSpawnedBalls, ballsReleased);
    EXPECT_EQ(generator._playTimeInLevel, playTime);
    EXPECT_EQ(Locator::coinGenerator->cupsDropped, 2);
    EXPECT_EQ(ActiveBalls(), balls);
    for (size_t i = 0; i < balls.size(); ++i) EXPECT_EQ(balls[i]->currentTagNumber, tags[i]);
    EXPECT_TRUE(IsHudOn());
    EXPECT_TRUE(IsCompletionWatcherRunning());

    // The interrupted spawn routine carries on with the next id.
    ASSERT_TRUE(StepUntil(
        [&] {
            if (level.currentEnemyIndex > enemyIndex) return true;
            KillBalls([](const Enemy&) { return true; });
            return false;
        },
        3000));
    EXPECT_EQ(level.currentEnemyIndex, enemyIndex + 1);
    EXPECT_EQ(generator._nrOfSpawnedBalls, ballsReleased + 1);
    bool isNewBallFound = false;
    for (const Enemy* ball : ActiveBalls()) {
        if (ball->enemyId == enemyIndex) isNewBallFound = true;
    }
    EXPECT_TRUE(isNewBallFound);
}

TEST_F(LevelEndTest, ProgressReachedUnderThePausePopupWinsWhenThePauseEnds) {
    EnterLevel(1);
    ASSERT_TRUE(PlayUntilOneSmallBallIsLeft());
    // The pause popup opens.
    NormalPlayer::isPlayerPaused = true;
    TimeHandler::PauseTime();
    Kill(*LastSmallBall());
    StepFrames(50);
    EXPECT_FALSE(Level().levelCompleted);
    EXPECT_EQ(StoredInt(PlayerPrefManager::CURRENT_LEVEL), 1);

    // Resume.
    NormalPlayer::isPlayerPaused = false;
    TimeHandler::ResetTime();
    StepFrames(1);
    EXPECT_TRUE(Level().levelCompleted);
    EXPECT_EQ(StoredInt(PlayerPrefManager::CURRENT_LEVEL), 2);
    EXPECT_TRUE(StepUntil([&] { return IsOnGameOver(); }, 500));
}

TEST_F(LevelEndTest, HomeFromThePausePopupAbandonsALevelWhoseProgressReachedOne) {
    EnterLevel(1);
    ASSERT_TRUE(PlayUntilOneSmallBallIsLeft());
    NormalPlayer::isPlayerPaused = true;
    TimeHandler::PauseTime();
    Kill(*LastSmallBall());
    StepFrames(5);

    // Home: hide, normal time, not paused, close the level, back to the menu.
    TimeHandler::ResetTime();
    NormalPlayer::isPlayerPaused = false;
    Level().EndLevel();
    Level().ResetLevel();
    Level().cumulativeLevelKills = 0;
    StateManager::ChangeState(States().mainMenuState.Get());
    StepFrames(300);

    EXPECT_FALSE(Level().levelCompleted);
    EXPECT_EQ(StoredInt(PlayerPrefManager::CURRENT_LEVEL), 1);
    EXPECT_TRUE(IsOnMainMenu());
    EXPECT_FALSE(IsCompletionWatcherRunning());
}

}  // namespace
}  // namespace Brolt
