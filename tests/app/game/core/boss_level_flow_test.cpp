/*
 * Plays boss levels through the level controller, from the rule that picks them and the score
 * total they need to the boss's entry, its drops, the win, the rewards and the next level. The
 * table tests overwrite the controller's numbers between EnterMainMenu and StartLevel; the flow
 * tests step frames until a condition holds and then compare clocks. Two clocks matter: the
 * banner, the boss's entry and the rewards run on real time, while the drops run on game time,
 * which is slowed at the start of a level. The win isn't taken by the killing hit itself but by
 * the routine's next score test, and several tests work in the gap between the two.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "game/core/boss_entry.h"
#include "game/core/game_states.h"
#include "game/core/gameplay_screen_handler.h"
#include "game/core/level_data_tes.h"
#include "game/core/locator.h"
#include "game/core/main_menu_state.h"
#include "game/core/player_pref_manager.h"
#include "game/core/state_manager.h"
#include "game/core/time_handler.h"
#include "game/entities/currency.h"
#include "game/entities/currency_spawner.h"
#include "game/entities/enemy.h"
#include "game/entities/enemy_boss.h"
#include "game/screens/boss_rewards.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/ui/canvas.h"
#include "support/level_flow_fixture.h"

namespace Brolt {
namespace {

using Platform::Vector3;
using Testing::CaseName;

// One frame of 0.01 s plus 0.0001 s for rounding.
constexpr double kOneFrame = 0.0101;
// A timed wait counts from the end of the frame it begins in, so it ends that frame later.
constexpr double kWaitStartFrame = 0.01;
// Game time of one frame in the slow motion a level starts in.
constexpr double kOneSlowFrame = 0.0051;

class BossLevelFlowTest : public Testing::LevelFlowTest {
protected:
    // Null before the boss enters and again once it is beaten or the level is reset, so ask again
    // after stepping frames rather than keep the pointer.
    EnemyBoss* Boss() const { return Level().enemyBoss.Get(); }
    template <class T>
    T* OnHud() const {
        // Null when the heads-up canvas holds no such component, which is how the tests see that
        // the banner or the rewards have gone.
        return Level().HUDCanvas->gameObject().GetComponentInChildren<T>(true);
    }
    bool WaitForBoss() {
        // 500 frames are 5 s of real time, well past the one second the boss takes to enter.
        return StepUntil([this] { return Boss() != nullptr; }, 500);
    }
    /// Steps until the active balls number more than `count`; false after `maxFrames`.
    bool WaitForMoreBallsThan(size_t count, int maxFrames = 2000) {
        // The comparison is strict, so a count of 0 waits for the first drop.
        return StepUntil([count] { return ActiveBalls().size() > count; }, maxFrames);
    }
};

// --- Which levels are boss levels, and the boss total --------------------------------------

struct BossRuleCase {
    const char* name;
    int firstOccurrence;
    int interval;
    int level;
    bool isBossLevel;
};

class BossRuleTest : public BossLevelFlowTest, public testing::WithParamInterface<BossRuleCase> {};

TEST_P(BossRuleTest, LevelIsABossLevelByTheRule) {
    const BossRuleCase& row = GetParam();
    EnterMainMenu();
    // Set after the controller exists and before StartLevel, which works out from these numbers
    // whether the level is a boss level.
    Level().bossLevelFirstOccurence = row.firstOccurrence;
    Level().bossLevelInterval = row.interval;
    Level().StartLevel(row.level);
    // The method and the stored flag are separate members, and both have to agree with the rule.
    EXPECT_EQ(Level().IsBossLevel(), row.isBossLevel);
    EXPECT_EQ(Level().isBossLevel, row.isBossLevel);
}

// A level is a boss level when its distance from the first occurrence divides evenly by the
// interval, also below the first occurrence. From 8 every 3, level 2 is one (8 - 2 = 6) and level
// 3 isn't (8 - 3 = 5). With interval 0 only the first occurrence itself counts. In the far rows 1
// - (-2147483647) = 2147483648 no longer fits an int: the remainder by 5 is 3, so false, and by -1
// it is 0, so true.
INSTANTIATE_TEST_SUITE_P(
    Levels, BossRuleTest,
    testing::Values(
        BossRuleCase{"Default4", 5, 5, 4, false}, BossRuleCase{"Default5", 5, 5, 5, true},
        BossRuleCase{"Default6", 5, 5, 6, false}, BossRuleCase{"Default10", 5, 5, 10, true},
        BossRuleCase{"Default15", 5, 5, 15, true}, BossRuleCase{"Default17", 5, 5, 17, false},
        BossRuleCase{"From8Every3Level2", 8, 3, 2, true},
        BossRuleCase{"From8Every3Level3", 8, 3, 3, false},
        BossRuleCase{"From8Every3Level4", 8, 3, 4, false},
        BossRuleCase{"From8Every3Level5", 8, 3, 5, true},
        BossRuleCase{"From8Every3Level8", 8, 3, 8, true},
        BossRuleCase{"From8Every3Level9", 8, 3, 9, false},
        BossRuleCase{"From8Every3Level11", 8, 3, 11, true},
        BossRuleCase{"IntervalZeroFirstOccurrence", 5, 0, 5, true},
        BossRuleCase{"IntervalZeroLater", 5, 0, 10, false},
        BossRuleCase{"IntervalZeroEarlier", 5, 0, 1, false},
        // Differences past int's range, and the remainder by
        // -1 that trapped as a division fault.
        BossRuleCase{"FarFirstOccurrenceByMinusOne", -2147483647, -1, 1, true},
        BossRuleCase{"FarFirstOccurrence", -2147483647, 5, 1, false},
        BossRuleCase{"SpanOfTheWholeIntRange", 2147483647, 1, -2147483647 - 1, true}),
    CaseName());

// Remote numbers that once crashed level 1 of a fresh install (a remainder by -1 of a
// difference past int's range) or made it unwinnable (a tag floor of -1e10 gave tags of
// INT_MIN): each gives its record's defaults with a warning, and level 1 plays to its win.
TEST_F(BossLevelFlowTest, MeaninglessRemoteNumbersGiveDefaultsAndLevelOneIsWon) {
    struct Case {
        const char* json;
        const char* warning;
    };
    const Case cases[] = {
        {R"({"danger_level": {"bossLevelFirstOccurence": -2147483647, "bossLevelInterval": -1}})",
         "\"danger_level\" has bossLevelInterval -1"},
        {R"({"level_design": {"tagMinMultiplier": -1e10}})",
         "\"level_design\" has tagMinMultiplier"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Each case starts from a fresh boot, because the controller takes these records when it
        // is created.
        RebootWithRemoteConfig(c.json);
        EnterLevel(1);
        EXPECT_FALSE(Level().IsBossLevel());
        // Both defaults are checked in both cases, so a bad number in one record must not disturb
        // the other record either.
        EXPECT_EQ(Level().bossLevelInterval, 5);
        EXPECT_FLOAT_EQ(Generator().tagMinMultiplier, 1.0f);
        // Starts at the highest int so that the first ball seen replaces it.
        int lowestTag = std::numeric_limits<int>::max();
        const bool isWon = RunUntil(
            [&] {
                // Tags are read before the kill below, since a killed ball leaves the active list.
                for (const Brolt::Enemy* ball : ActiveBalls()) {
                    lowestTag = std::min(lowestTag, ball->GetTagNumber());
                }
                KillEveryBall();
                return Level().levelCompleted;
            },
            20000);
        EXPECT_TRUE(isWon);
        EXPECT_GE(lowestTag, 1);
        const std::vector<std::string> problems = ProblemLines();
        EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [&](const std::string& line) {
            return line.find(c.warning) != std::string::npos;
        }));
        // Emptied so that a warning from this case can't satisfy the search in the next.
        log.Clear();
    }
}

struct BossTotalCase {
    const char* name;
    int firstOccurrence;
    int interval;
    int level;
    int fireRateUpgrades;
    int damageUpgrades;
    int total;
};

class BossTotalTest : public BossLevelFlowTest,
                      public testing::WithParamInterface<BossTotalCase> {};

TEST_P(BossTotalTest, TotalGrowsWithTheLevelAndTheUpgrades) {
    const BossTotalCase& row = GetParam();
    // The upgrades are stored before the level starts, because the total is worked out from them
    // at that point. The expected numbers depend on the sum of the two counts.
    PlayerPrefManager::SetInt(PlayerPrefManager::PLAYER_FIRE_RATE, row.fireRateUpgrades);
    PlayerPrefManager::SetInt(PlayerPrefManager::PLAYER_DAMAGE, row.damageUpgrades);
    EnterMainMenu();
    Level().bossLevelFirstOccurence = row.firstOccurrence;
    Level().bossLevelInterval = row.interval;
    Level().StartLevel(row.level);
    // A level that isn't a boss level takes its target from elsewhere, so the total below would
    // mean nothing.
    ASSERT_TRUE(Level().isBossLevel);
    EXPECT_EQ(Level().totalLevelScore, row.total);
}

// The rows fit 50 * (level / interval) * (1 + 0.18 * upgrades), with the division and the bracket
// both cut to whole numbers. Level 10 with ten upgrades gives 50 * 2 * 2 = 200, and level 15 with
// twenty gives 50 * 3 * 4 = 600. A level below the interval gives 2 / 3 = 0 and so a total of 0,
// as does an interval of 0. Products too large for an int stop at 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Examples, BossTotalTest,
    testing::Values(BossTotalCase{"Level5NoUpgrades", 5, 5, 5, 0, 0, 50},
                    // 1 + 0.18 * 10 = 2.8 -> 2
                    BossTotalCase{"Level10TenUpgrades", 5, 5, 10, 6, 4, 200},
                    // 1 + 0.18 * 20 = 4.6 -> 4
                    BossTotalCase{"Level15TwentyUpgrades", 5, 5, 15, 12, 8, 600},
                    BossTotalCase{"IntervalZero", 5, 0, 5, 0, 0, 0},
                    BossTotalCase{"LevelBelowTheInterval", 8, 3, 2, 0, 0, 0},
                    // 200000000 * 50 would wrap to 1410065408; a wrapped total can turn
                    // negative and leave the level unwinnable.
                    BossTotalCase{"SaturatesOnOverflow", 5, 5, 1000000000, 0, 0, 2147483647},
                    BossTotalCase{"SaturatesWithTheUpgrades", 5, 5, 2147483645, 2147483647,
                                  2147483647, 2147483647}),
    CaseName());

// --- The boss routine -------------------------------------------------------------------------

TEST_F(BossLevelFlowTest, BossEntersAfterTheBannerAndDropsStartThreeGameSecondsLater) {
    EnterLevel(5);
    // The boss's entry is timed on the real clock, because game time runs slower at this point.
    const double enteredAtReal = RealNow();
    EXPECT_TRUE(Level().IsBossLevel());
    EXPECT_EQ(Level().totalLevelScore, 50);
    EXPECT_NE(OnHud<BossEntry>(), nullptr);
    EXPECT_EQ(Boss(), nullptr);
    EXPECT_TRUE(IsSoundPlaying("boss_bg"));
    EXPECT_FALSE(IsSoundPlaying("main_bg"));

    ASSERT_TRUE(WaitForBoss());
    EXPECT_NEAR(RealNow() - enteredAtReal, 1.0, kOneFrame);
    EnemyBoss& boss = *Boss();
    EXPECT_EQ(boss.gameObject().Parent(), &Level().gameObject());
    EXPECT_EQ(boss.GetTagNumber(), 50);
    // From here on the waits are in game time: three game seconds take about six real ones at half
    // speed, or 600 frames of the 2000 allowed.
    const double bossAtGame = GameNow();

    ASSERT_TRUE(WaitForMoreBallsThan(0));
    EXPECT_NEAR(GameNow() - bossAtGame, 3.0, 2 * kOneSlowFrame);
    const double firstDropAtGame = GameNow();
    ASSERT_EQ(ActiveBalls().size(), 1u);
    const Enemy& first = *ActiveBalls()[0];
    EXPECT_EQ(first.GetEnemyType(), EnemyType::S);
    EXPECT_EQ(first.enemyId, 0);
    EXPECT_EQ(first.GetTagNumber(), 5);
    // The drop has only just left the boss, so it is still close to the boss's position.
    EXPECT_LT(Vector3::Distance(first.transform().Position(), boss.transform().Position()), 1.0f);
    EXPECT_EQ(OnHud<BossEntry>(), nullptr) << "the banner goes after 2 s of real time";

    ASSERT_TRUE(WaitForMoreBallsThan(1));
    // The pause between drops lies between 1 and 2 game seconds. The lower limit has no slack
    // because a wait can end late but not early; the upper one allows for the frames around it.
    EXPECT_GE(GameNow() - firstDropAtGame, 1.0);
    EXPECT_LE(GameNow() - firstDropAtGame, 2.0 + 3 * kOneSlowFrame);

    ASSERT_TRUE(WaitForMoreBallsThan(2));
    for (const Enemy* drop : ActiveBalls()) {
        EXPECT_EQ(drop->GetEnemyType(), EnemyType::S);
        EXPECT_EQ(drop->enemyId, 0);
        EXPECT_EQ(drop->GetTagNumber(), 5);
    }
    // Drops don't advance the index that numbers the balls of a normal level, which is why they
    // share id 0.
    EXPECT_EQ(Level().currentEnemyIndex, 0);
}

TEST_F(BossLevelFlowTest, NoDropLeavesWhileTheGameOverScreenIsShown) {
    EnterLevel(5);
    ASSERT_TRUE(WaitForMoreBallsThan(0));
    DieNow();
    ASSERT_TRUE(StepUntil([this] { return IsOnGameOver(); }, 500));
    // Declining the revive brings normal time back while the screen stays.
    TimeHandler::ResetTime();
    const size_t drops = ActiveBalls().size();
    StepGameSeconds(5.0);
    EXPECT_EQ(ActiveBalls().size(), drops);
    ASSERT_NE(Boss(), nullptr);

    // After a revive the routine carries on where it stood, with the same boss.
    const EnemyBoss* boss = Boss();
    Revive();
    // Compares addresses, so a newly created boss would fail even with the same numbers.
    EXPECT_EQ(Boss(), boss);
    EXPECT_TRUE(WaitForMoreBallsThan(drops, 1000));
}

TEST_F(BossLevelFlowTest, WonBossLevelStoresTheNextLevelShowsTheRewardsAndReturnsToTheMenu) {
    EnterLevel(5);
    ASSERT_TRUE(WaitForBoss());
    const double bossAtGame = GameNow();
    // The hit equals the total for level 5, so it beats the boss outright and fills the score.
    Boss()->HandleDamageTaken(50);
    EXPECT_EQ(Level().currentLevelScore, 50);
    EXPECT_FLOAT_EQ(Level().levelProgress, 1.0f);

    // The routine is still in its wait before the first drop; the win comes at its score test.
    ASSERT_TRUE(StepUntil([this] { return Level().levelCompleted; }, 2000));
    EXPECT_NEAR(GameNow() - bossAtGame, 3.0, 3 * kOneSlowFrame);
    // The next level is stored at the moment of the win, before the rewards are shown, so it
    // doesn't depend on the player reaching the menu.
    EXPECT_EQ(PlayerPrefManager::GetInt(PlayerPrefManager::CURRENT_LEVEL), 6);
    EXPECT_EQ(Boss(), nullptr);
    ASSERT_FALSE(Locator::currencySpawner->GetActiveObjectsList().empty()) << "the boss's coins";
    const double wonAtReal = RealNow();

    // One second, one more to pull the pick-ups in, then the rewards on the heads-up canvas.
    ASSERT_TRUE(StepUntil([this] { return OnHud<BossRewards>() != nullptr; }, 500));
    // Two waits of one second, each ending a frame late, give 2.02 s.
    EXPECT_NEAR(RealNow() - wonAtReal, 2.0 + 2 * kWaitStartFrame, 2 * kOneFrame);
    EXPECT_TRUE(IsHudOn());
    EXPECT_TRUE(IsInGameplay());

    // The level controller waits for the chest however long it stays.
    StepFrames(300);
    EXPECT_TRUE(IsInGameplay());
    OnHud<BossRewards>()->OnClickOkayBtn();
    ASSERT_TRUE(StepUntil([this] { return IsOnMainMenu(); }, 500));
    EXPECT_EQ(OnHud<BossRewards>(), nullptr);
    EXPECT_FALSE(IsHudOn());
    EXPECT_EQ(StateChangeLines().back(),
              "State change from GameplayState (Brolt.GameplayState) to MainMenuState "
              "(Brolt.MainMenuState)");
    // Looks at the whole list of state changes, so a short visit to the game over screen would be
    // caught as well.
    for (const std::string& line : StateChangeLines()) {
        EXPECT_EQ(line.find("to GameOverState"), std::string::npos) << line;
    }
    EXPECT_EQ(Level().currentLevel, 6);
}

TEST_F(BossLevelFlowTest, KillingHitDuringADropPauseLeavesAGapInWhichALossStillCounts) {
    EnterLevel(5);
    // The routine tests the score only when its pause after this drop ends, 1 to 2 game seconds
    // later.
    ASSERT_TRUE(WaitForMoreBallsThan(0));
    Boss()->HandleDamageTaken(50);
    StepFrames(1);
    EXPECT_FALSE(Level().levelCompleted) << "the routine waits after its drop";
    DieNow();
    ASSERT_TRUE(StepUntil([this] { return IsOnGameOver(); }, 500));
    EXPECT_FALSE(Level().levelCompleted);
    // The loss came before the score test, so the level hasn't moved on even though the boss is
    // dead.
    EXPECT_EQ(PlayerPrefManager::GetInt(PlayerPrefManager::CURRENT_LEVEL), 5);

    // A revive then takes the win the boss had earned.
    Revive();
    // The score from the kill survives the loss and the revive, so one frame is enough for the
    // routine to see it and finish the level.
    StepFrames(1);
    EXPECT_TRUE(Level().levelCompleted);
    EXPECT_EQ(PlayerPrefManager::GetInt(PlayerPrefManager::CURRENT_LEVEL), 6);
}

TEST_F(BossLevelFlowTest, BossOfTotalZeroFallsToTheFirstHitAndWins) {
    // 8 - 2 = 6 divides by 3, so level 2 is a boss level, while 2 / 3 = 0 leaves it a total of 0.
    RebootWithRemoteConfig(R"({"danger_level": {"bossLevelFirstOccurence": 8,
                                                "bossLevelInterval": 3}})");
    EnterLevel(2);
    ASSERT_TRUE(Level().IsBossLevel());
    EXPECT_EQ(Level().totalLevelScore, 0);
    ASSERT_TRUE(WaitForBoss());
    EXPECT_EQ(Boss()->GetTagNumber(), 0);
    // Nothing is left to beat: the routine's score test hands over to the watcher at once.
    ASSERT_TRUE(StepUntil([this] { return IsCompletionWatcherRunning(); }, 2000));
    EXPECT_FALSE(Level().IsRoutineRunning(Level().enemySpawningCor));
    // A score of 0 out of 0 must not win by itself: the watcher waits for the boss to be beaten.
    StepGameSeconds(1.0);
    EXPECT_FALSE(Level().levelCompleted);

    Boss()->HandleDamageTaken(1);
    // Progress has to be exactly 1 although the total it is measured against is 0.
    EXPECT_EQ(Level().levelProgress, 1.0f);
    StepFrames(1);
    EXPECT_TRUE(Level().levelCompleted);
    EXPECT_EQ(PlayerPrefManager::GetInt(PlayerPrefManager::CURRENT_LEVEL), 3);
}

TEST_F(BossLevelFlowTest, FirstLevelAsABossLevelGoesStraightOnToTheNextLevelNumber) {
    // From 8 every 7 makes level 1 a boss level; before the tutorial has been shown the main
    // menu that follows the win jumps straight into the next level, inside the win's sequence.
    RebootWithRemoteConfig(R"({"danger_level": {"bossLevelFirstOccurence": 8,
                                                "bossLevelInterval": 7}})");
    StepFrames(1);
    // The jump into the level happens inside this call, so the next assertion holds without a
    // frame being stepped.
    StateManager::ChangeState(States().mainMenuState.Get());
    ASSERT_TRUE(IsInGameplay());
    ASSERT_TRUE(Level().IsBossLevel());
    ASSERT_TRUE(WaitForBoss());
    // Level 1 is below the interval, 1 / 7 = 0, so the total is 0 and a hit of 0 is enough to beat
    // this boss.
    Boss()->HandleDamageTaken(Level().totalLevelScore);
    ASSERT_TRUE(StepUntil([this] { return Level().levelCompleted; }, 2000));
    ASSERT_TRUE(StepUntil([this] { return OnHud<BossRewards>() != nullptr; }, 1000));
    OnHud<BossRewards>()->OnClickOkayBtn();
    // Starting a level clears this flag, so its fall marks the start of level 2.
    ASSERT_TRUE(StepUntil([this] { return !Level().levelCompleted; }, 1000));

    EXPECT_TRUE(IsInGameplay());
    EXPECT_EQ(PlayerPrefManager::GetInt(PlayerPrefManager::CURRENT_LEVEL), 2);
    EXPECT_EQ(Level().currentLevel, 2);
    // 8 - 2 = 6 doesn't divide by 7.
    EXPECT_FALSE(Level().IsBossLevel());
}

TEST_F(BossLevelFlowTest, EndLevelRemovesTheDropsAndResetLevelDestroysTheBoss) {
    EnterLevel(5);
    ASSERT_TRUE(WaitForMoreBallsThan(1));
    // A value of its own, to show at the end that neither call clears the running count.
    Level().cumulativeLevelKills = 3;
    // A copy of the handle, because ResetLevel empties the level's own. The copy shows how long
    // the object itself lives.
    const Platform::Handle<EnemyBoss> boss = Level().enemyBoss;

    Level().EndLevel();
    EXPECT_TRUE(ActiveBalls().empty());
    EXPECT_TRUE(Level().enemySpawningCor.IsNull());
    StepGameSeconds(5.0);
    EXPECT_TRUE(ActiveBalls().empty()) << "the stopped routine drops nothing";
    // EndLevel stops the routine and clears the drops but leaves the boss; removing it is left to
    // ResetLevel.
    EXPECT_TRUE(boss);

    Level().ResetLevel();
    EXPECT_EQ(Boss(), nullptr);
    EXPECT_TRUE(Locator::currencySpawner->GetActiveObjectsList().empty());
    StepFrames(1);
    EXPECT_FALSE(boss) << "destroyed at the end of the frame";
    EXPECT_EQ(Level().cumulativeLevelKills, 3);
}

}  // namespace
}  // namespace Brolt
