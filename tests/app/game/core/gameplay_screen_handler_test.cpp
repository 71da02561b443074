/*
 * Tests the level controller in normal levels: what a start resets, how kills turn into progress,
 * how balls split, how the spawn routine paces its releases, and how a level closes. Many tests
 * write straight into the public fields of the controller and its generator to reach a state that
 * would take long to play to. They then step frames and read back fields, active balls and stored
 * preferences. Stored values that a level builds on are set before it is entered. Kills go through
 * the same path as in play, so counters, splits and coins follow from them.
 */
#include "game/core/gameplay_screen_handler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/core/game_states.h"
#include "game/core/gameplay_state.h"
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
#include "game/entities/splitting_movement.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/tween/ease.h"
#include "support/level_flow_fixture.h"

namespace Brolt {
namespace {

using Platform::Vector3;
using Testing::CaseName;

// Real time that one stepped frame takes, whatever the time scale.
constexpr double kFrameRealSeconds = 0.01;
// A frame of slack on a wait measured across frames.
constexpr double kOneFrame = 0.0101;

// Reads the preference store instead of a controller field, so a check through it shows that the
// value was really stored.
int StoredInt(const std::string& key) {
    return PlayerPrefManager::GetInt(key);
}

class GameplayScreenHandlerTest : public Testing::LevelFlowTest {};

// --- Creation and level start -------------------------------------------------------------

TEST_F(GameplayScreenHandlerTest, HudIsOffFromCreationUntilALevelStarts) {
    // The scene builds the heads-up canvas switched on; the controller hides it.
    EnterMainMenu();
    EXPECT_FALSE(IsHudOn());
    // A duration of 0 puts the screen in place at once. The heads-up canvas comes on with the
    // change to the gameplay state.
    Level().MoveScreenDown(0.0f);
    StateManager::ChangeState(States().gameplayState.Get());
    EXPECT_TRUE(IsHudOn());
}

TEST_F(GameplayScreenHandlerTest, CreationReadsThePowerUpAndDangerLevelRecords) {
    // The first occurrence and the interval differ from their defaults of 5, so a record that
    // wasn't read would show up below.
    RebootWithRemoteConfig(R"({
        "powerup_drop": {"powerSmileyBaseTag": 11, "powerSmileyTagMultiplier": 0.35},
        "danger_level": {"bossLevelFirstOccurence": 8, "bossLevelInterval": 3,
                         "bossBaseTag": 40, "bossTagUpgradesMultiplier": 0.5}})");
    EnterMainMenu();
    GameplayScreenHandler& level = Level();
    EXPECT_EQ(level.powerSmileyBaseTag, 11);
    EXPECT_FLOAT_EQ(level.powerSmileyTagMultiplier, 0.35f);
    EXPECT_EQ(level.bossLevelFirstOccurence, 8);
    EXPECT_EQ(level.bossLevelInterval, 3);
    EXPECT_EQ(level.bossBaseTag, 40);
    EXPECT_FLOAT_EQ(level.bossTagUpgradesMultiplier, 0.5f);
}

TEST_F(GameplayScreenHandlerTest, NewLevelResetsTheLevelButKeepsCumulativeKills) {
    EnterLevel(3);
    StepFrames(30);
    GameplayScreenHandler& level = Level();
    // Each field gets a value that a fresh level wouldn't have, so one that StartLevel forgets
    // stands out.
    level.levelKills = 5;
    level.cumulativeLevelKills = 7;
    level.smallEnemiesDestroyed = 4;
    level.currentEnemyIndex = 9;
    level.levelProgress = 0.5f;
    level.currentLevelScore = 3;
    level.levelCompleted = true;
    level.firstTouchDown = true;
    level.finalBallTextShown = true;
    Locator::coinGenerator->cupsDropped = 2;
    // One ball and one coin are put on the field so that the checks for empty lists have something
    // to lose.
    LaunchBallAt(EnemyType::S, 1, 1, {0.0f, 10.0f, 0.0f});
    Locator::currencySpawner->GetObjectFromPool()->Initialize(CurrencyType::coin,
                                                              {0.0f, 0.0f, 0.0f}, 1, 0.0f);
    ASSERT_FALSE(Locator::currencySpawner->GetActiveObjectsList().empty());

    PlayerPrefManager::SetInt(PlayerPrefManager::CURRENT_LEVEL, 4);
    // Both logs are emptied so that only what this start reports is left for the comparison at the
    // end.
    log.Clear();
    analytics.Clear();
    // Called while level 3 is still running, without EndLevel, so StartLevel has to clear the
    // field by itself.
    level.StartLevel(4);

    EXPECT_EQ(level.currentLevel, 4);
    EXPECT_EQ(level.levelKills, 0);
    // The one count here that carries over from level to level.
    EXPECT_EQ(level.cumulativeLevelKills, 7);
    EXPECT_EQ(level.smallEnemiesDestroyed, 0);
    EXPECT_EQ(level.currentEnemyIndex, 0);
    EXPECT_EQ(level.levelProgress, 0.0f);
    EXPECT_EQ(level.currentLevelScore, 0);
    EXPECT_FALSE(level.levelCompleted);
    EXPECT_FALSE(level.firstTouchDown);
    EXPECT_FALSE(level.finalBallTextShown);
    EXPECT_FALSE(level.isBossLevel);
    EXPECT_EQ(Locator::coinGenerator->cupsDropped, 0);
    EXPECT_TRUE(ActiveBalls().empty());
    EXPECT_TRUE(Locator::currencySpawner->GetActiveObjectsList().empty());
    // The spawn routine takes the generator's target as soon as it starts.
    EXPECT_EQ(level.totalLevelScore, 15);
    EXPECT_TRUE(IsHudOn());
    EXPECT_TRUE(IsSoundPlaying("main_bg"));
    // The expected balances are read from the store, so the check doesn't rest on fixed starting
    // amounts.
    auto stored = [](const std::string& key) {
        return std::to_string(PlayerPrefManager::GetInt(key));
    };
    // The whole list is compared, so a second level event in the same start would fail too.
    EXPECT_EQ(analytics.Lines("level_"),
              std::vector<std::string>{
                  "level_start level_num=4 level_type=normal coin_balance=" +
                  stored(PlayerPrefManager::PLAYER_COINS) +
                  " gem_balance=" + stored(PlayerPrefManager::PLAYER_GEMS) +
                  " heart_balance=" + stored(PlayerPrefManager::PLAYER_HEARTS)});
}

// --- Kills, progress and splits --------------------------------------------------------------

struct KillCase {
    const char* name;
    EnemyType type;
    int killsCounted;
    int smallBallsCounted;
};

class KillCountTest : public GameplayScreenHandlerTest,
                      public testing::WithParamInterface<KillCase> {};

TEST_P(KillCountTest, EveryKillIsStoredAtOnce) {
    const KillCase& row = GetParam();
    // A start other than 0 tells adding to the stored count from overwriting it.
    PlayerPrefManager::SetInt(PlayerPrefManager::TOTAL_KILLS, 41);
    EnterLevel(3);
    GameplayScreenHandler& level = Level();
    // Counts are taken as differences, so the test doesn't rely on what entering the level left in
    // them.
    const int killsBefore = level.levelKills;
    const int cumulativeBefore = level.cumulativeLevelKills;
    const int smallBefore = level.smallEnemiesDestroyed;

    Kill(LaunchBallAt(row.type, 50, 1, {0.0f, 10.0f, 0.0f}));

    EXPECT_EQ(level.levelKills, killsBefore + row.killsCounted);
    EXPECT_EQ(StoredInt(PlayerPrefManager::TOTAL_KILLS), 41 + row.killsCounted);
    EXPECT_EQ(level.smallEnemiesDestroyed, smallBefore + row.smallBallsCounted);
    EXPECT_EQ(level.cumulativeLevelKills, cumulativeBefore + row.smallBallsCounted);
    // Only small balls move the progress: killing the M ball adds a kill but leaves this fraction
    // where it was.
    EXPECT_FLOAT_EQ(level.levelProgress,
                    static_cast<float>(level.smallEnemiesDestroyed) /
                        static_cast<float>(Generator().ballsNeededInCurrentLevel));
}

// A power-up ball counts as neither a kill nor a small ball, so the stored total stays at 41 in
// that row.
INSTANTIATE_TEST_SUITE_P(BallTypes, KillCountTest,
                         testing::Values(KillCase{"SplittingBall", EnemyType::M, 1, 0},
                                         KillCase{"SmallBall", EnemyType::S, 1, 1},
                                         KillCase{"PowerUpBall", EnemyType::PowerUp, 0, 0}),
                         CaseName());

// A stored level of 2147483647 once took 5 s to start (the target's loop) and wrapped to the
// lowest level when won; a kill count there wrapped negative.
TEST_F(GameplayScreenHandlerTest, StoredLevelAndKillsAtIntsLimitPlayAndStayThere) {
    constexpr int kMax = std::numeric_limits<int>::max();
    PlayerPrefManager::SetInt(PlayerPrefManager::TOTAL_KILLS, kMax);
    EnterLevel(kMax);
    EXPECT_EQ(Level().currentLevel, kMax);
    EXPECT_FALSE(Level().IsBossLevel());
    EXPECT_EQ(Generator().ballsNeededInCurrentLevel, 524288);
    // One small ball is left to release, so the level can be won here.
    Generator().ballsNeededInCurrentLevel = 1;
    ASSERT_TRUE(RunUntil([] { return !ActiveBalls().empty(); }, 1000));
    Brolt::Enemy& ball = *ActiveBalls().front();
    EXPECT_EQ(ball.GetEnemyType(), EnemyType::S);
    // The level number as its tag, quartered as the ball that reaches the target.
    EXPECT_EQ(ball.GetTagNumber(), kMax / 4);
    Kill(ball);
    // The count was already at the limit, so one more kill leaves it there.
    EXPECT_EQ(StoredInt(PlayerPrefManager::TOTAL_KILLS), kMax);
    ASSERT_TRUE(RunUntil([this] { return Level().levelCompleted; }, 1000));
    // Winning normally stores the next number; at the limit it has to stay the same.
    EXPECT_EQ(StoredInt(PlayerPrefManager::CURRENT_LEVEL), kMax);
}

TEST_F(GameplayScreenHandlerTest, ProgressOfATargetOfZeroIsOne) {
    EnterLevel(1);
    // Both the count and the target are 0 here, and 0 / 0 as floats would be NaN instead of a
    // usable progress.
    Generator().ballsNeededInCurrentLevel = 0;
    Level().UpdateLevelProgress();
    EXPECT_EQ(Level().levelProgress, 1.0f);
}

struct SplitCase {
    const char* name;
    EnemyType parentType;
    int parentTag;
    // Damage dealt before the kill, so that the tag at death differs from the tag at launch.
    int wearBeforeDeath;
    EnemyType halfType;
    int halfTag;
};

class SplitEnemyTest : public GameplayScreenHandlerTest,
                       public testing::WithParamInterface<SplitCase> {};

TEST_P(SplitEnemyTest, HalvesAreTheNextSizeWithHalfTheLaunchTagLeftThenRight) {
    const SplitCase& row = GetParam();
    EnterMainMenu();
    // The halves inherit the parent's id, so this number picks them out among the active balls.
    constexpr int kParentId = 77;
    const Vector3 at{4.0f, 12.0f, 0.0f};
    Enemy& parent = LaunchBallAt(row.parentType, kParentId, row.parentTag, at);
    // In the worn row 41 - 39 leaves 2. Halving that would give 1, but the halves get 41 / 2 = 20,
    // so the launch tag is what counts.
    if (row.wearBeforeDeath > 0) parent.HandleDamageTaken(row.wearBeforeDeath);
    Kill(parent);

    EXPECT_FALSE(parent.gameObject().ActiveSelf());
    std::vector<Enemy*> halves;
    for (Enemy* ball : ActiveBalls()) {
        if (ball->enemyId == kParentId) halves.push_back(ball);
    }
    ASSERT_EQ(halves.size(), 2u);
    // The first ball taken from the pool (the lower pool index) is the left half.
    const float sides[] = {-1.0f, 1.0f};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        Enemy& half = *halves[i];
        // The parent must not be handed out again as one of its own halves while the split is
        // under way.
        EXPECT_NE(&half, &parent);
        EXPECT_EQ(half.GetEnemyType(), row.halfType);
        EXPECT_EQ(half.GetTagNumber(), row.halfTag);
        // The cast gives null when the half moves in some other way, and the assertion stops the
        // test before the pointer is used.
        auto thrown = std::dynamic_pointer_cast<SplittingMovement>(half.movable);
        ASSERT_NE(thrown, nullptr);
        // copysign reduces the value to -1 or 1, so only the side is compared and not the
        // distance.
        EXPECT_EQ(std::copysign(1.0f, thrown->direction.x), sides[i]);
        EXPECT_EQ(std::copysign(1.0f, thrown->spawnPosition.x - at.x), sides[i]);
        EXPECT_EQ(thrown->spawnPosition.y, at.y);
    }
}

// Tags are halved in whole numbers but never fall below 1: 41 / 2 = 20 and 3 / 2 = 1, while 1 / 2
// = 0 is raised to 1.
INSTANTIATE_TEST_SUITE_P(
    Sizes, SplitEnemyTest,
    testing::Values(SplitCase{"XlOf40", EnemyType::XL, 40, 0, EnemyType::L, 20},
                    SplitCase{"XlOf41WornDown", EnemyType::XL, 41, 39, EnemyType::L, 20},
                    SplitCase{"LOf1", EnemyType::L, 1, 0, EnemyType::M, 1},
                    SplitCase{"MOf3", EnemyType::M, 3, 0, EnemyType::S, 1}),
    CaseName());

// --- Spawn pacing, the power-up ball, the banner and the tutorial ----------------------------

TEST_F(GameplayScreenHandlerTest, SpawnRoutineLeavesAFrameWithoutReleaseAfterEachRelease) {
    EnterLevel(4);
    int releases = 0;
    int lastIndex = Level().currentEnemyIndex;
    int lastReleased = Generator()._nrOfSpawnedBalls;
    bool wasReleaseInLastFrame = false;
    // The frame limit ends the loop if the generator never runs out, and the check after it then
    // fails.
    for (int frame = 0; frame < 3000 && Generator().IsNewEnemyAvailable(); ++frame) {
        // An empty field lets the generator say yes whenever it is asked.
        KillEveryBall();
        StepFrames(1);
        const int indexStep = Level().currentEnemyIndex - lastIndex;
        const int releasedStep = Generator()._nrOfSpawnedBalls - lastReleased;
        ASSERT_LE(indexStep, 1) << "frame " << frame;
        // The controller's index and the generator's count have to move together, or ids and
        // released balls would drift apart.
        ASSERT_EQ(releasedStep, indexStep) << "frame " << frame;
        const bool isRelease = indexStep == 1;
        // A release must be followed by at least one frame without one, even though the empty
        // field would allow the next ball at once.
        ASSERT_FALSE(isRelease && wasReleaseInLastFrame) << "frame " << frame;
        wasReleaseInLastFrame = isRelease;
        releases += indexStep;
        lastIndex = Level().currentEnemyIndex;
        lastReleased = Generator()._nrOfSpawnedBalls;
    }
    EXPECT_FALSE(Generator().IsNewEnemyAvailable());
    // The checks inside the loop also pass when nothing is released, so this makes sure that there
    // were releases to check.
    EXPECT_GE(releases, 4);
}

TEST_F(GameplayScreenHandlerTest, PowerUpBallFollowsItsBallWithTheSameIdAndTheUpgradeTag) {
    RebootWithRemoteConfig(R"({"powerup_drop": {"powerupUnlockLevel": 1, "powerupDropLimit": 100,
                               "powerSmileyBaseTag": 10, "powerSmileyTagMultiplier": 0.4}})");
    PlayerPrefManager::SetInt(PlayerPrefManager::PLAYER_FIRE_RATE, 3);
    PlayerPrefManager::SetInt(PlayerPrefManager::PLAYER_DAMAGE, 4);
    EnterLevel(1);

    Enemy* powerUp = nullptr;
    for (int frame = 0; frame < 5000 && powerUp == nullptr; ++frame) {
        // Balls are killed before the step and not after it, so when the power-up ball is found
        // its companion is still on the field.
        KillEveryBall();
        // Keep the level from running out of balls until a power-up ball comes.
        LevelDataTes& generator = Generator();
        // The count is set back while eight small balls are still missing. With a target of ten,
        // that happens as soon as it reaches two.
        if (generator._nrOfSpawnedSmallBallsTotal >= generator.ballsNeededInCurrentLevel - 8) {
            generator._nrOfSpawnedSmallBallsTotal = 0;
        }
        StepFrames(1);
        for (Enemy* ball : ActiveBalls()) {
            if (ball->GetEnemyType() == EnemyType::PowerUp) powerUp = ball;
        }
    }
    ASSERT_NE(powerUp, nullptr);
    // 10 + trunc(0.4 * (3 + 4)) = 10 + trunc(2.8)
    EXPECT_EQ(powerUp->GetTagNumber(), 12);
    // The index has already moved on past the pair, so the id they share is one less.
    const int sharedId = Level().currentEnemyIndex - 1;
    EXPECT_EQ(powerUp->enemyId, sharedId);
    int regularWithThatId = 0;
    for (const Enemy* ball : ActiveBalls()) {
        if (ball != powerUp && ball->enemyId == sharedId) ++regularWithThatId;
    }
    EXPECT_EQ(regularWithThatId, 1);
}

TEST_F(GameplayScreenHandlerTest, FinalBallBannerShowsOnceForThreeGameSeconds) {
    EnterLevel(4);
    struct Sample {
        double gameTime;
        bool isShown;
        bool isFinalBall;
    };
    std::vector<Sample> samples;
    // Sampled once in each frame, so the frame in which the banner changes can be read from
    // neighbouring samples.
    inEveryLateUpdate = [this, &samples] {
        samples.push_back(
            {GameNow(), Level().finalBallText->ActiveSelf(), Generator().isFinalBall});
    };
    ASSERT_TRUE(PlayUntilOneSmallBallIsLeft());
    // Half a second more than the banner's three, so that its disappearance falls inside the
    // samples.
    StepGameSeconds(3.5);
    // The callback holds a reference to the local vector, so it has to go before the vector does.
    inEveryLateUpdate = nullptr;

    std::vector<double> shownAt;
    std::vector<double> hiddenAt;
    // Starts at 1 because each sample is compared with the one before it; only a change counts as
    // shown or hidden.
    for (size_t i = 1; i < samples.size(); ++i) {
        if (samples[i].isShown && !samples[i - 1].isShown) {
            shownAt.push_back(samples[i].gameTime);
            EXPECT_TRUE(samples[i].isFinalBall);
        }
        if (!samples[i].isShown && samples[i - 1].isShown) hiddenAt.push_back(samples[i].gameTime);
    }
    ASSERT_EQ(shownAt.size(), 1u);
    ASSERT_EQ(hiddenAt.size(), 1u);
    // The tolerance is one frame at half speed, 0.005 s, plus rounding.
    EXPECT_NEAR(hiddenAt[0] - shownAt[0], 3.0, 0.0051);
    EXPECT_TRUE(Level().finalBallTextShown);
}

TEST_F(GameplayScreenHandlerTest, FirstLevelWaitsForTheFirstTouchThenShrinksTheTutorialOnRealTime) {
    // A fresh install: the main menu jumps straight into the first level.
    StepFrames(1);
    StateManager::ChangeState(States().mainMenuState.Get());
    ASSERT_TRUE(IsInGameplay());
    GameplayScreenHandler& level = Level();
    Platform::Transform& panel = level.tutorialPanel->transform();
    EXPECT_EQ(panel.LocalScale().x, 1.0f);

    // Three seconds without a touch: no ball may come and the tutorial may not be marked as shown,
    // however long the player waits.
    StepFrames(300);
    EXPECT_TRUE(ActiveBalls().empty());
    EXPECT_EQ(level.currentEnemyIndex, 0);
    EXPECT_EQ(StoredInt(PlayerPrefManager::TUTORIAL_SHOWN), 0);
    // Half speed is what tells the clocks apart: a shrink of 0.2 s on game time would take 0.4 s
    // of real time.
    ASSERT_FLOAT_EQ(Platform::Time::TimeScale(), 0.5f);

    level.firstTouchDown = true;
    ASSERT_TRUE(StepUntil([&] { return panel.LocalScale().x < 1.0f; }, 5));
    EXPECT_EQ(StoredInt(PlayerPrefManager::TUTORIAL_SHOWN), 1);
    // The wait above ends after the first frame that shrank the panel, so the shrink began one
    // frame earlier.
    const double shrinkFrom = RealNow() - kFrameRealSeconds;
    // The tiny margin keeps rounding in the summed frame times from costing one more frame.
    ASSERT_TRUE(StepUntil([&] { return RealNow() - shrinkFrom >= 0.1 - 1e-6; }, 50));
    // Linear on real time: half way after 0.1 s, although game time runs at half speed.
    EXPECT_NEAR(panel.LocalScale().x, 0.5f, 0.051f);
    ASSERT_TRUE(StepUntil([&] { return panel.LocalScale().x == 0.0f; }, 12));
    EXPECT_NEAR(RealNow() - shrinkFrom, 0.2, kOneFrame);

    EXPECT_TRUE(StepUntil([&] { return !ActiveBalls().empty(); }, 100));
}

// --- Closing a level and the screen position --------------------------------------------------

TEST_F(GameplayScreenHandlerTest, EndLevelAndResetLevelCloseARunningLevel) {
    EnterLevel(3);
    ASSERT_TRUE(StepUntil([] { return !ActiveBalls().empty(); }, 500));
    // A killed small ball leaves coins on the field, which ResetLevel has to clear later.
    Kill(LaunchBallAt(EnemyType::S, 3, 1, {0.0f, 5.0f, 0.0f}));
    ASSERT_FALSE(Locator::currencySpawner->GetActiveObjectsList().empty());
    Level().cumulativeLevelKills = 5;
    Level().currentEnemyIndex = 4;

    // EndLevel stops the spawning, removes the balls and hides the heads-up canvas, while the
    // counters wait for ResetLevel.
    Level().EndLevel();
    EXPECT_TRUE(ActiveBalls().empty());
    EXPECT_FALSE(IsHudOn());
    EXPECT_TRUE(Level().enemySpawningCor.IsNull());
    StepGameSeconds(5.0);
    EXPECT_TRUE(ActiveBalls().empty()) << "no ball enters a closed level";

    Level().ResetLevel();
    EXPECT_TRUE(Locator::currencySpawner->GetActiveObjectsList().empty());
    EXPECT_EQ(Level().smallEnemiesDestroyed, 0);
    EXPECT_EQ(Level().currentEnemyIndex, 0);
    EXPECT_EQ(Level().cumulativeLevelKills, 5);
}

TEST_F(GameplayScreenHandlerTest, ScreenMovesUpAtOnceAndDownWithABounce) {
    EnterMainMenu();
    // Brings the time scale back to normal, so that each stepped frame moves the screen by 0.01 s.
    TimeHandler::ResetTime();
    Platform::Transform& screen = Level().transform();
    Level().MoveScreenDown(0.0f);
    EXPECT_EQ(screen.Position().y, 1.0f);
    Level().MoveScreenUp();
    EXPECT_EQ(screen.Position().y, 30.0f);

    Level().MoveScreenDown(0.5f);
    std::vector<float> heights;
    // 60 frames are 0.6 s, a little longer than the move of 0.5 s, so the last height is the
    // resting one.
    for (int frame = 0; frame < 60; ++frame) {
        StepFrames(1);
        heights.push_back(screen.Position().y);
    }
    EXPECT_EQ(heights.back(), 1.0f);
    // OutBounce lands (fraction 1) at 1/2.75 of the way, springs back to 0.75 at 1.5/2.75,
    // lands again at 2/2.75.
    const auto heightAt = [](float seconds) {
        // The screen travels from 30 down to 1, a distance of 29; a fraction of 0.75 puts it at 30
        // - 21.75 = 8.25.
        return 30.0f - 29.0f * Platform::EvaluateEase(Platform::Ease::OutBounce, seconds, 0.5f);
    };
    for (int frame = 0; frame < 50; ++frame) {
        SCOPED_TRACE(frame);
        // The height may match the curve at the start or the end of the frame, so it only has to
        // lie between the two. min and max are needed because the bouncing curve both falls and
        // rises.
        const float before = heightAt(static_cast<float>(frame) * 0.01f);
        const float after = heightAt(static_cast<float>(frame + 1) * 0.01f);
        EXPECT_GE(heights[frame], std::min(before, after) - 0.01f);
        EXPECT_LE(heights[frame], std::max(before, after) + 0.01f);
    }
    // Entry 26 is about 0.27 s into the move, close to the top of the first bounce near 8.25. A
    // screen that had landed and stayed at 1 would fail here.
    EXPECT_GT(heights[26], 7.0f);
}

}  // namespace
}  // namespace Brolt
