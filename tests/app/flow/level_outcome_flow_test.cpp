#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/scenes/menu_builder.h"
#include "game/core/enemy_spawner.h"
#include "game/core/game_states.h"
#include "game/core/gameplay_screen_handler.h"
#include "game/core/gameplay_state.h"
#include "game/core/level_data_tes.h"
#include "game/core/locator.h"
#include "game/core/main_menu_screen_handler.h"
#include "game/core/player_pref_manager.h"
#include "game/core/state_manager.h"
#include "game/entities/enemy.h"
#include "game/entities/enemy_boss.h"
#include "game/entities/normal_player.h"
#include "game/screens/game_over_screen_handler.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/scripted/scripted_input_source.h"
#include "platform/physics/collider.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/game_app_fixture.h"

namespace {

using Brolt::Enemy;
using Brolt::EnemyType;
using Brolt::Locator;
using Brolt::NormalPlayer;
using Brolt::PlayerPrefManager;
using Brolt::StateManager;
using Platform::Vector3;

const char* kPlayToGameOver =
    "State change from GameplayState (Brolt.GameplayState) to GameOverState (Brolt.GameOverState)";
const char* kPlayToMenu =
    "State change from GameplayState (Brolt.GameplayState) to MainMenuState (Brolt.MainMenuState)";
const char* kGameOverToPlay =
    "State change from GameOverState (Brolt.GameOverState) to GameplayState (Brolt.GameplayState)";

constexpr double kFrameSlackSeconds = 0.025;
constexpr int64_t kMenuFrameLimit = 400;
// A level against the bot: a couple of minutes of game time at most.
constexpr int64_t kLevelFrameLimit = 30000;

class LevelOutcomeAppFlowTest : public Testing::GameAppTest {
protected:
    LevelOutcomeAppFlowTest() { isBootedInSetUp = false; }

    /// A player who has seen the story and the tutorial, with `level` stored, on the main menu.
    void BootOnMainMenu(int level, std::vector<std::pair<std::string, int>> moreInts = {}) {
        setup.storedInts = {{PlayerPrefManager::STORY_SHOWN, 1},
                            {PlayerPrefManager::TUTORIAL_SHOWN, 1},
                            {PlayerPrefManager::CURRENT_LEVEL, level}};
        for (auto& stored : moreInts) setup.storedInts.push_back(std::move(stored));
        ShutdownApp();
        BootApp();
        ASSERT_TRUE(RunUntil([] { return StateManager::IsOnMainMenu(); }, kMenuFrameLimit));
    }

    /// What the home screen's Play button calls (the bot presses it the same way).
    void PressPlay() {
        Locator::mainMenuScreenHandler->OnClickPlayButton();
        ASSERT_TRUE(RunUntil([] { return StateManager::IsInGameplay(); }, 100));
    }

    /// A ball from the level's own pool, put at `position` to fall from there.
    static Enemy& PlaceBall(EnemyType type, Vector3 position, int tag) {
        Enemy* ball = Locator::enemySpawner->GetObjectFromPool();
        ball->gameObject().SetActive(true);
        ball->InitSpawn(type, 99, tag, position);
        return *ball;
    }

    static Brolt::GameplayScreenHandler& Level() { return *Locator::gameplayScreenHandler; }
    static Vector3 ShooterPosition() { return Locator::player->transform().Position(); }
    static std::vector<Enemy*> ActiveBalls() {
        return Locator::enemySpawner->GetActiveEnemyList();
    }

    /// The text of the home screen's level label.
    static std::string LevelLabelText() {
        for (Platform::Text* text :
             Locator::mainMenuScreenHandler->gameObject().GetComponentsInChildren<Platform::Text>()) {
            const Platform::GameObject* parent = text->gameObject().Parent();
            if (parent != nullptr && parent->Name() == App::MenuScreens::kLevelLabel) {
                return text->text;
            }
        }
        return "";
    }
};

TEST_F(LevelOutcomeAppFlowTest, BallLandingOnTheHeldShooterLosesTheLevelIntoTheGameOverState) {
    BootOnMainMenu(1);
    PressPlay();
    EXPECT_TRUE(Level().HUDCanvas->gameObject().ActiveInHierarchy());
    EXPECT_FLOAT_EQ(Level().tutorialPanel->transform().LocalScale().x, 0.0f)
        << "a returning player gets no tutorial hint";

    // The finger holds the shooter at x = 10, firing into a ball it cannot wear down in time.
    const Vector3 holdAt{10.0f, ShooterPosition().y, ShooterPosition().z};
    Pointer()->Press(ScreenPointOf(holdAt));
    ASSERT_TRUE(RunUntil([&] { return std::abs(ShooterPosition().x - holdAt.x) < 0.1f; }, 300));
    PlaceBall(EnemyType::M, {ShooterPosition().x, 5.0f, 0.0f}, 100000);

    ASSERT_TRUE(RunUntil([] { return NormalPlayer::isPlayerPaused; }, 500))
        << "the falling ball never reached the shooter";
    const double lostAt = Platform::Time::GameTime();
    EXPECT_FALSE(Level().levelCompleted);
    EXPECT_FALSE(Locator::player->playerCollider->Enabled());
    EXPECT_FALSE(Level().HUDCanvas->gameObject().ActiveInHierarchy());

    ASSERT_TRUE(RunUntil([] { return !StateManager::IsInGameplay(); }, 300));
    ASSERT_FALSE(StateChanges().empty());
    EXPECT_EQ(StateChanges().back().line, kPlayToGameOver);
    EXPECT_NEAR(StateChanges().back().gameTime - lostAt, 1.0, kFrameSlackSeconds)
        << "a loss reaches the revive offer 1 s of game time later";
    EXPECT_TRUE(Locator::gameOverScreenHandler->gameObject().ActiveInHierarchy());
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 0.0f) << "the field stands still behind it";
    EXPECT_EQ(PlayerPrefManager::GetInt(PlayerPrefManager::CURRENT_LEVEL), 1);

    const int released = Level().currentEnemyIndex;
    StepFrames(300);
    EXPECT_EQ(Level().currentEnemyIndex, released) << "no ball enters behind the game-over screen";
    EXPECT_EQ(ProblemLines(), std::vector<std::string>{});
}

TEST_F(LevelOutcomeAppFlowTest, BossLevelsComeEveryFifthLevelWithATotalThatGrowsWithLevelAndUpgrades) {
    struct Case {
        int level;
        int fireRateUpgrades;
        int damageUpgrades;
        bool isBoss;
        int bossTotal;
    };
    const Case cases[] = {
        {4, 0, 0, false, 0},
        {5, 0, 0, true, 50},
        // 1 + 0.18 x 10 = 2.8, of which the whole part counts.
        {10, 5, 5, true, 200},
        {15, 10, 10, true, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        BootOnMainMenu(c.level, {{PlayerPrefManager::PLAYER_FIRE_RATE, c.fireRateUpgrades},
                                 {PlayerPrefManager::PLAYER_DAMAGE, c.damageUpgrades}});
        PressPlay();
        EXPECT_EQ(Level().IsBossLevel(), c.isBoss);
        // The boss enters 1 s of real time after the banner.
        RunUntil([] { return static_cast<bool>(Level().enemyBoss); }, 200);
        if (!c.isBoss) {
            EXPECT_FALSE(Level().enemyBoss);
            continue;
        }
        EXPECT_EQ(Level().totalLevelScore, c.bossTotal);
        ASSERT_TRUE(Level().enemyBoss);
        EXPECT_EQ(Level().enemyBoss->GetTagNumber(), c.bossTotal);
    }
}

TEST_F(LevelOutcomeAppFlowTest, BotWinsBossLevelFiveAndTheGameReturnsToTheMenuWithLevelSixStored) {
    setup.isAutoplay = true;
    BootOnMainMenu(5);
    // The bot presses Play after a look at the menu.
    ASSERT_TRUE(RunUntil([] { return StateManager::IsInGameplay(); }, 200));
    ASSERT_TRUE(Level().IsBossLevel());

    bool wasBossSeen = false;
    int bossTag = 0;
    std::vector<std::string> oddDrops;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (Brolt::EnemyBoss* boss = Level().enemyBoss.Get()) {
                wasBossSeen = true;
                bossTag = boss->GetTagNumber();
            }
            for (const Enemy* ball : ActiveBalls()) {
                // Level 5 without upgrades: every drop is an S ball of tag 5 with the id 0.
                if (ball->GetEnemyType() != EnemyType::S || ball->GetTagNumber() != 5 ||
                    ball->enemyId != 0) {
                    oddDrops.push_back("type " + std::to_string(static_cast<int>(ball->GetEnemyType())) +
                                       " tag " + std::to_string(ball->GetTagNumber()) + " id " +
                                       std::to_string(ball->enemyId));
                }
            }
            return !StateManager::IsInGameplay();
        },
        kLevelFrameLimit))
        << "the bot neither won nor lost the boss level in time";

    EXPECT_TRUE(Level().levelCompleted) << "the bot lost the boss level";
    EXPECT_TRUE(wasBossSeen);
    EXPECT_EQ(bossTag, 50);
    EXPECT_EQ(Level().totalLevelScore, 50);
    EXPECT_GE(Level().currentLevelScore, 50);
    EXPECT_EQ(oddDrops, std::vector<std::string>{});

    ASSERT_FALSE(StateChanges().empty());
    EXPECT_EQ(StateChanges().back().line, kPlayToMenu) << "a boss win skips the level-complete screen";
    EXPECT_TRUE(StateManager::IsOnMainMenu());
    EXPECT_EQ(PlayerPrefManager::GetInt(PlayerPrefManager::CURRENT_LEVEL), 6);
    EXPECT_EQ(LevelLabelText(), "LEVEL 6");
    EXPECT_FALSE(Level().enemyBoss) << "the boss is gone after the level";
    EXPECT_TRUE(ActiveBalls().empty());
    EXPECT_EQ(ProblemLines(), std::vector<std::string>{});
}

TEST_F(LevelOutcomeAppFlowTest, TappingPlayOnTheMainMenuStartsTheStoredLevel) {
    BootOnMainMenu(6);
    Platform::RectTransform* play = nullptr;
    for (Platform::Button* button :
         Locator::mainMenuScreenHandler->gameObject().GetComponentsInChildren<Platform::Button>()) {
        if (button->gameObject().Name() == App::MenuScreens::kPlayButton) {
            play = button->gameObject().GetComponent<Platform::RectTransform>();
        }
    }
    ASSERT_NE(play, nullptr);
    Pointer()->Tap(ScreenCentreOf(*play));
    // The tap, then the menu's 0.5 s fade out.
    ASSERT_TRUE(RunUntil([] { return StateManager::IsInGameplay(); }, 100))
        << "tapping Play did not start the level";
    EXPECT_EQ(Level().currentLevel, 6);
    EXPECT_FALSE(Locator::mainMenuScreenHandler->gameObject().ActiveInHierarchy());
}

TEST_F(LevelOutcomeAppFlowTest, ReviveResumesTheLostLevelWithItsCountersAndBallsKept) {
    BootOnMainMenu(1);
    HandOverToBot();
    ASSERT_TRUE(RunUntil([] { return StateManager::IsInGameplay(); }, 200));
    ASSERT_TRUE(RunUntil([] { return Level().levelKills >= 3 && !ActiveBalls().empty(); },
                         kLevelFrameLimit));
    ASSERT_FALSE(Level().levelCompleted);

    // A ball put right on the shooter: the loss comes with the next physics step. The bot
    // lets go first, or it would step aside before that step.
    TakeBackFromBot();
    PlaceBall(EnemyType::S, {ShooterPosition().x, ShooterPosition().y, 0.0f}, 20);
    ASSERT_TRUE(RunUntil([] { return NormalPlayer::isPlayerPaused; }, 10));
    ASSERT_TRUE(RunUntil([] { return !StateManager::IsInGameplay(); }, 300));

    struct BallState {
        Enemy* ball;
        int enemyId;
        int tag;
        Vector3 position;
        bool operator==(const BallState&) const = default;
    };
    auto ballStates = [] {
        std::vector<BallState> states;
        for (Enemy* ball : ActiveBalls()) {
            states.push_back({ball, ball->enemyId, ball->currentTagNumber,
                              ball->transform().Position()});
        }
        return states;
    };
    const Brolt::GameplayScreenHandler& level = Level();
    const int kills = level.levelKills;
    const int smallBalls = level.smallEnemiesDestroyed;
    const int released = level.currentEnemyIndex;
    const float progress = level.levelProgress;
    const int generatorReleases = Locator::levelDataTes->_nrOfSpawnedBalls;
    const std::vector<BallState> ballsBefore = ballStates();
    ASSERT_FALSE(ballsBefore.empty());
    // The game-over screen stays up a while: the paused field does not move meanwhile.
    StepFrames(200);

    // What the game-over screen does when the revive advert closes with its reward.
    Locator::gameOverScreenHandler->revived = true;
    Locator::player->RevivePlayer();
    StateManager::ChangeState(Locator::gameStates->gameplayState.Get());

    EXPECT_EQ(StateChanges().back().line, kGameOverToPlay);
    EXPECT_EQ(level.levelKills, kills);
    EXPECT_EQ(level.smallEnemiesDestroyed, smallBalls);
    EXPECT_EQ(level.currentEnemyIndex, released);
    EXPECT_FLOAT_EQ(level.levelProgress, progress);
    EXPECT_EQ(Locator::levelDataTes->_nrOfSpawnedBalls, generatorReleases)
        << "no new level was generated";
    EXPECT_EQ(ballStates(), ballsBefore) << "the balls on the field stay in play";
    EXPECT_FALSE(NormalPlayer::isPlayerPaused);
    EXPECT_TRUE(NormalPlayer::isPlayerInvincible);
    EXPECT_TRUE(Locator::player->playerCollider->Enabled());

    HandOverToBot();
    // The level goes on from where it stood: the next small ball adds to the old count.
    int smallBallsAfterNextDeath = -1;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (smallBallsAfterNextDeath < 0 && level.smallEnemiesDestroyed != smallBalls) {
                smallBallsAfterNextDeath = level.smallEnemiesDestroyed;
            }
            return !StateManager::IsInGameplay();
        },
        kLevelFrameLimit));
    EXPECT_EQ(smallBallsAfterNextDeath, smallBalls + 1);
    EXPECT_GT(Locator::levelDataTes->_nrOfSpawnedBalls, generatorReleases)
        << "the interrupted spawn routine carried on";
    EXPECT_TRUE(level.levelCompleted) << "the bot lost the revived level";
    EXPECT_GE(level.levelKills, kills);
    EXPECT_EQ(PlayerPrefManager::GetInt(PlayerPrefManager::CURRENT_LEVEL), 2);
    EXPECT_EQ(ProblemLines(), std::vector<std::string>{});
}

}  // namespace
