/*
 * Loses or wins levels in the booted game and checks the screen that follows: the revive offer,
 * the failed panel with its bonus, and the reward of a win. LoseLevel and WinLevel bring the game
 * to the screen with a known number of coins; Press and Tap then work its buttons, and WatchAdvert
 * closes the adverts they open. Results are read from the stored preferences, the screen's members
 * and the queued analytics events. Derived fixtures boot the same game with no adverts, with a
 * store that sells, or offline. The last two tests leave the screen to the bot.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/app/loader_script.h"
#include "framework/monetization/iap_button.h"
#include "framework/services/profile/game_user_profile.h"
#include "game/core/game_states.h"
#include "game/core/gameplay_screen_handler.h"
#include "game/core/gameplay_state.h"
#include "game/core/level_data_tes.h"
#include "game/core/locator.h"
#include "game/core/player_pref_manager.h"
#include "game/core/state_manager.h"
#include "game/entities/currency.h"
#include "game/entities/currency_spawner.h"
#include "game/entities/enemy.h"
#include "game/entities/normal_player.h"
#include "game/monetization/interstitial_ad_timer.h"
#include "game/screens/game_over_screen_handler.h"
#include "game/screens/general_popup.h"
#include "game/screens/popups.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/input/scripted/scripted_input_source.h"
#include "platform/services/sandbox/sandbox_ad_network_service.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "support/level_flow_fixture.h"

// The game-over screen in the whole game: a level lost or won through the real level
// controller, the screen's buttons pressed through the pointer.
namespace Brolt {
namespace {

using Prefs = PlayerPrefManager;

// A limit and not a delay: 20 s at 0.01 s a frame, well above the 5.5 s of the advert offer and
// the roughly 5.5 s that a won screen stays.
constexpr int kScreenFrames = 2000;

// Holds the steps that lead to the screen and the readers for what it shows.
class GameOverFlowTest : public Testing::LevelFlowTest {
protected:
    static GameOverScreenHandler& Screen() { return *Locator::gameOverScreenHandler; }

    static bool IsShown(const Platform::Handle<Platform::GameObject>& object) {
        return object && object->ActiveInHierarchy();
    }
    // Takes handles to components. For a handle to a GameObject the plain overload above is
    // preferred, since a GameObject is asked directly and has no owner to go through.
    template <class T>
    static bool IsShown(const Platform::Handle<T>& component) {
        return component && component->gameObject().ActiveInHierarchy();
    }
    static std::string TextOf(const Platform::Handle<Platform::Text>& text) {
        // A missing text gives a visible marker, so a comparison fails with a readable value
        // instead of dereferencing an empty handle.
        return text ? text->text : "<none>";
    }

    // A tap on the button's centre, then the frames the debounce needs to open again.
    void Press(const Platform::Handle<Platform::Button>& button) {
        // Two separate assertions, so that the failure tells a button that is not there from one
        // that is hidden.
        ASSERT_TRUE(button);
        ASSERT_TRUE(button->gameObject().ActiveInHierarchy()) << button->gameObject().Name();
        Tap(button);
        StepFrames(30);
    }
    // Steps just two frames, 0.02 s, and checks nothing beforehand. Use it to tap within the
    // debounce or at a covered button, and Press for ordinary taps.
    void Tap(const Platform::Handle<Platform::Button>& button) {
        Pointer()->Tap(
            ScreenCentreOf(*button->gameObject().GetComponent<Platform::RectTransform>()));
        StepFrames(2);
    }

    // Plays `level` until `smallBalls` S balls died (at least one of the target left), then
    // loses it with `coins` counted in the run and waits for the game-over screen.
    void LoseLevel(int level, int smallBalls = 2, int coins = 0) {
        EnterLevel(level);
        KillSmallBalls(smallBalls);
        DieWithCoins(coins);
    }
    void KillSmallBalls(int count) {
        // The count is relative to the balls already destroyed, so the helper can also be used in
        // the middle of a level.
        const int target = Level().smallEnemiesDestroyed + count;
        ASSERT_TRUE(StepUntil(
            [&] {
                // The condition reads the live counter for each ball it is asked about. Several
                // balls may be in play in one frame, and the killing stops as soon as the target
                // is reached instead of clearing the field.
                KillBalls([&](const Enemy&) { return Level().smallEnemiesDestroyed < target; });
                return Level().smallEnemiesDestroyed >= target;
            },
            20000));
    }
    void DieWithCoins(int coins) {
        // Set just before the death, so coins picked up while the balls were being killed do not
        // change the number a test expects.
        NormalPlayer::coinCollected = coins;
        DieNow();
        ASSERT_TRUE(StepUntil([&] { return IsOnGameOver(); }, 500));
        StepFrames(1);
    }

    // Wins `level` with exactly `coins` counted in the run and waits for the screen. The
    // pick-ups still lying are taken away, so the stored balance stops moving: it is kept in
    // `bankedBeforeReward`.
    void WinLevel(int level, int coins) {
        EnterLevel(level);
        // The level is played to the edge of the win first, so that the hook below is in place
        // when the final kill happens.
        ASSERT_TRUE(PlayUntilOneSmallBallIsLeft());
        const auto holdCoins = [this, coins] {
            // Once play is over the hook must leave everything alone. Otherwise it would record
            // the balance after the reward had been paid, and the tests would compare the payment
            // with itself.
            if (!IsInGameplay()) return;
            Locator::currencySpawner->ResetPool();
            NormalPlayer::coinCollected = coins;
            bankedBeforeReward = Prefs::GetInt(Prefs::PLAYER_COINS);
        };
        // Run once straight away, then again in each late update through the hook, because frames
        // go on passing between the kill and the screen and could add coins.
        holdCoins();
        inEveryLateUpdate = holdCoins;
        Kill(*LastSmallBall());
        ASSERT_TRUE(StepUntil([&] { return IsOnGameOver(); }, 1000));
        // The hook belongs to the fixture and would outlive this helper. Left in place, it would
        // go on resetting the coins in the next level a test plays.
        inEveryLateUpdate = nullptr;
    }
    int bankedBeforeReward = 0;

    // Casts to a reference, so a current service of another type throws std::bad_cast.
    static Platform::SandboxAdNetworkService& Network() {
        return dynamic_cast<Platform::SandboxAdNetworkService&>(
            Platform::AdNetworkService::Current());
    }
    // The player watches the advert and closes it.
    bool WatchAdvert() {
        // False means that the advert could not be closed within 3000 frames, or that none was
        // shown, so callers assert the result.
        if (!StepUntil([] { return Network().CanCloseFullScreenAd(); }, 3000)) return false;
        Network().CloseFullScreenAd();
        // The reward arrives after the close, so a few frames pass before the caller looks at
        // balances or states.
        StepFrames(3);
        return true;
    }

    /// The queued events of that name, "name key=value ...".
    std::vector<std::string> Events(const std::string& name) const {
        // Turns the recorded events into whole lines, so that one comparison covers the name, the
        // parameters and their order.
        std::vector<std::string> lines;
        for (const Testing::AnalyticsEvent& event : analytics.Named(name)) {
            lines.push_back(event.Line());
        }
        return lines;
    }
};

TEST_F(GameOverFlowTest, ALossOffersTheReviveAndTheAdvertOnlyFromItsUnlockLevel) {
    struct Case {
        int level;
        bool hasAdvert;
    };
    // Level 1 is lost and skipped, so level 2 is the next one played.
    for (const Case& c : {Case{1, false}, Case{2, true}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // Both records are emptied for each round, so the second one does not see the events of
        // level 1.
        log.Clear();
        analytics.Clear();
        LoseLevel(c.level);
        GameOverScreenHandler& screen = Screen();
        EXPECT_TRUE(IsShown(screen.reviewPopup));
        EXPECT_FALSE(IsShown(screen.levelFailedPopup));
        EXPECT_FALSE(IsShown(screen.levelCompletedPopup));
        // The advert button is the one part of the offer that depends on the level here; the
        // continue button is expected on both.
        EXPECT_EQ(IsShown(screen.reviveRVButtonObj), c.hasAdvert);
        EXPECT_TRUE(IsShown(screen.continueButton));
        EXPECT_EQ(Events("revive_screen_shown"),
                  std::vector<std::string>{"revive_screen_shown level_num=" +
                                           std::to_string(c.level)});
        // It is 1 in the second round too, because skipping the first loss has set the count back.
        EXPECT_EQ(screen.reviveScreenShownCount, 1);
        EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 0.0f) << "the field stands still behind it";
        // Continue turns the offer down and opens the failed panel, where skip moves the stored
        // level from 1 to 2 and returns home. The next round relies on both steps.
        Press(screen.continueButton);
        Press(screen.skipButton);
        ASSERT_TRUE(IsOnMainMenu());
    }
}

TEST_F(GameOverFlowTest, TheAdvertOfferShrinksAwayAfterItsTimeInRealSeconds) {
    LoseLevel(2);
    GameOverScreenHandler& screen = Screen();
    // Measured on the real clock, because the time scale is 0 behind the offer and game time does
    // not advance.
    const double shownAt = RealNow();
    ASSERT_TRUE(IsShown(screen.reviveRVButtonObj));
    // The offer lasts 5 s and then shrinks for 0.5 s. This looks just before the shrink, the next
    // step at 5.3 s looks inside it, and the last one waits for the button to hide at about 5.5 s.
    ASSERT_TRUE(StepUntil([&] { return RealNow() - shownAt >= 4.9; }, kScreenFrames));
    EXPECT_TRUE(IsShown(screen.reviveRVButtonObj));
    EXPECT_FLOAT_EQ(screen.reviveRVButtonObj->transform().LocalScale().x, 1.0f);
    ASSERT_TRUE(StepUntil([&] { return RealNow() - shownAt >= 5.3; }, kScreenFrames));
    EXPECT_TRUE(IsShown(screen.reviveRVButtonObj)) << "it hides 0.5 s after the shrink starts";
    EXPECT_LT(screen.reviveRVButtonObj->transform().LocalScale().x, 0.05f);
    ASSERT_TRUE(StepUntil([&] { return !IsShown(screen.reviveRVButtonObj); }, kScreenFrames));
    EXPECT_NEAR(RealNow() - shownAt, 5.5, 0.03);
    // The scale is put back once the button is hidden, so the next offer does not start out
    // shrunk.
    EXPECT_FLOAT_EQ(screen.reviveRVButtonObj->transform().LocalScale().x, 1.0f);
    EXPECT_TRUE(IsShown(screen.continueButton)) << "only the advert offer times out";
}

TEST_F(GameOverFlowTest, AReviveWithAHeartResumesTheLevelAndASecondLossSkipsTheOffer) {
    Prefs::SetInt(Prefs::PLAYER_HEARTS, 3);
    LoseLevel(2, 3, 4);
    GameOverScreenHandler& screen = Screen();
    ASSERT_TRUE(IsShown(screen.reviveHeartsButtonObj));
    EXPECT_FALSE(IsShown(screen.reviveHeartsIAPButtonObj));
    EXPECT_EQ(TextOf(screen.reviveHeartCountText), "-1");
    // The state of the run before the revive. If the revive started a new level instead of
    // resuming this one, the counters compared below would fall back.
    const int kills = Level().levelKills;
    const int smallBalls = Level().smallEnemiesDestroyed;
    const int released = Level().currentEnemyIndex;
    const size_t ballsOnField = ActiveBalls().size();
    ASSERT_GT(ballsOnField, 0u);

    Press(screen.reviveHeartsButtonObj);
    EXPECT_TRUE(IsInGameplay());
    EXPECT_TRUE(screen.revived);
    // The screen remembers "hearts", while the event below says "heart". The level_failed event
    // further down takes the remembered word, so the two spellings have to stay apart.
    EXPECT_EQ(screen.reviveType, "hearts");
    EXPECT_EQ(Prefs::GetInt(Prefs::PLAYER_HEARTS), 2);
    EXPECT_EQ(Events("revive_option_selected"),
              std::vector<std::string>{"revive_option_selected level_num=2 revive_type=heart"});
    EXPECT_EQ(Level().levelKills, kills);
    EXPECT_EQ(Level().smallEnemiesDestroyed, smallBalls);
    // Not an exact match, because Press steps frames after the revive and the level may release
    // more balls meanwhile.
    EXPECT_GE(Level().currentEnemyIndex, released) << "no new level was started";
    EXPECT_GE(ActiveBalls().size(), ballsOnField) << "the balls stay in play";
    EXPECT_EQ(NormalPlayer::coinCollected, 4) << "a revived run keeps its coins";
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 0.5f) << "back at the finger-up slow motion";

    DieWithCoins(4);
    EXPECT_FALSE(IsShown(screen.reviewPopup));
    EXPECT_TRUE(IsShown(screen.levelFailedPopup));
    // The count goes up on the second loss as well, although the offer is not shown and no second
    // event is sent. A count above 1 is thus what marks a run that has had its offer.
    EXPECT_EQ(screen.reviveScreenShownCount, 2);
    EXPECT_EQ(Events("revive_screen_shown").size(), 1u);
    EXPECT_EQ(Events("level_failed"),
              std::vector<std::string>{"level_failed level_num=2 level_type=normal after_revive=yes "
                                       "revive_type=hearts coin_collected=4 gem_collected=0"});
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 1.0f);
    EXPECT_EQ(Prefs::GetInt(Prefs::PLAYER_HEARTS), 2) << "hearts are only spent on a revive";
}

TEST_F(GameOverFlowTest, WithoutHeartsThePackStandsInTheReviveButtonsPlaceUntilHeartsArrive) {
    // The loss is played without setting any hearts, so the purchase button has to take the place
    // of the revive button.
    LoseLevel(2);
    GameOverScreenHandler& screen = Screen();
    EXPECT_FALSE(IsShown(screen.reviveHeartsButtonObj));
    ASSERT_TRUE(IsShown(screen.reviveHeartsIAPButtonObj));
    ASSERT_TRUE(screen.heartsPurchaseButton);
    EXPECT_EQ(screen.heartsPurchaseButton->thisProduct.productId, kHeartsPackProductId);

    // Straight at the handler: the button itself is hidden now.
    screen.OnClickReviveWithHearts();
    EXPECT_TRUE(IsOnGameOver()) << "too few hearts revive nothing";
    EXPECT_FALSE(screen.revived);
    // Even a refused attempt records its type and sends the event; only the revive itself does not
    // take place.
    EXPECT_EQ(screen.reviveType, "iap_heart");
    EXPECT_EQ(Events("revive_option_selected").size(), 1u);

    // What a bought pack leaves in the store.
    Prefs::SetInt(Prefs::PLAYER_HEARTS, 5);
    // One frame is enough for the open screen to swap the two buttons after the stored balance has
    // changed.
    StepFrames(1);
    EXPECT_TRUE(IsShown(screen.reviveHeartsButtonObj));
    EXPECT_FALSE(IsShown(screen.reviveHeartsIAPButtonObj));
}

TEST_F(GameOverFlowTest, DecliningShowsTheFailedPanelAndSkipPassesTheLevelOver) {
    // Stored before the level is played. The few kills made in it are too few to change the short
    // form, so the text stays 1.5M.
    Prefs::SetInt(Prefs::TOTAL_KILLS, 1500000);
    LoseLevel(3, 2);
    GameOverScreenHandler& screen = Screen();
    Press(screen.continueButton);
    EXPECT_FALSE(IsShown(screen.reviewPopup));
    EXPECT_TRUE(IsShown(screen.levelFailedPopup));
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 1.0f);
    EXPECT_EQ(Events("level_failed"),
              std::vector<std::string>{"level_failed level_num=3 level_type=normal after_revive=no "
                                       "revive_type=NA coin_collected=0 gem_collected=0"});
    EXPECT_EQ(TextOf(screen.levelNumberText_LevelFailed), "3");
    EXPECT_EQ(TextOf(screen.levelScoreText_LevelFailed), std::to_string(Level().levelKills));
    EXPECT_EQ(TextOf(screen.highScoreText), "1.5M") << "the stored kills, in short form";
    // The cast cuts off the fraction, so a progress of 0.378 is shown as 37 and not 38. The slider
    // takes the uncut value.
    const int progress = static_cast<int>(Level().levelProgress * 100.0f);
    EXPECT_EQ(TextOf(screen.levelProgressText), std::to_string(progress));
    EXPECT_FLOAT_EQ(screen.levelProgressSlider->Value(), Level().levelProgress);
    EXPECT_FALSE(IsShown(screen.claimBonusBtn_LevelFailed)) << "no coins, no bonus";

    Press(screen.skipButton);
    EXPECT_TRUE(IsOnMainMenu());
    EXPECT_EQ(Prefs::GetInt(Prefs::CURRENT_LEVEL), 4);
    // Going home clears what belongs to the failed attempt, so the next one starts with a fresh
    // offer and no carried-over kills.
    EXPECT_EQ(screen.reviveScreenShownCount, 0);
    EXPECT_EQ(Level().cumulativeLevelKills, 0);
    EXPECT_FALSE(screen.gameObject().ActiveInHierarchy());

    log.Clear();
    analytics.Clear();
    // Enters the gameplay state directly instead of through the home screen; the event it sends
    // names the level that was really started.
    StateManager::ChangeState(States().gameplayState.Get());
    const auto started = analytics.Named("level_start");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].params.at(0), (std::pair<std::string, std::string>{"level_num", "4"}))
        << "the next Play starts the level after the failed one";
}

TEST_F(GameOverFlowTest, RetryGoesHomeOnTheSameLevelAndTheNextLossOffersTheReviveAgain) {
    LoseLevel(3, 1, 2);
    GameOverScreenHandler& screen = Screen();
    Press(screen.continueButton);
    // The cool-down would hold the interstitial back, so the check after retry means something
    // only if it is not running now.
    ASSERT_FALSE(Locator::interstitialAdTimer->IsTimerRunning());
    Press(screen.retryButton);
    EXPECT_TRUE(IsOnMainMenu());
    EXPECT_NE(Network().ShownFullScreenAd(), nullptr)
        << "an interstitial from level 3 while the cool-down is not running";
    EXPECT_FALSE(Locator::interstitialAdTimer->IsTimerRunning()) << "retry does not start it";
    EXPECT_EQ(Prefs::GetInt(Prefs::CURRENT_LEVEL), 3);
    EXPECT_EQ(screen.reviveScreenShownCount, 0);
    EXPECT_EQ(Level().cumulativeLevelKills, 0);
    EXPECT_TRUE(ActiveBalls().empty());
    // Retry must leave the profile's coins and the stored balance equal, since the coins of the
    // lost run are part of it.
    EXPECT_EQ(Ondel::GameUserProfile::Coins(), Prefs::GetInt(Prefs::PLAYER_COINS));

    // The interstitial covers the game and has to be closed before the next attempt is played.
    ASSERT_TRUE(WatchAdvert());
    StateManager::ChangeState(States().gameplayState.Get());
    KillSmallBalls(1);
    DieWithCoins(0);
    EXPECT_TRUE(IsShown(screen.reviewPopup)) << "a retried attempt gets its own offer";
}

TEST_F(GameOverFlowTest, TheClaimedBonusPaysAfterTheAdvertAndOnlyOnce) {
    const int before = Prefs::GetInt(Prefs::PLAYER_COINS);
    // Level 2 at a fifth of the target with 5 coins: twice 5.
    EnterLevel(2);
    KillSmallBalls(2);
    // Sets the progress by hand, so the factor does not depend on how many balls the level asks
    // for. At 0.2, below half, the bonus is 2 x 5 = 10.
    Level().levelProgress = 0.2f;
    DieWithCoins(5);
    GameOverScreenHandler& screen = Screen();
    Press(screen.continueButton);
    ASSERT_TRUE(IsShown(screen.claimBonusBtn_LevelFailed));
    EXPECT_EQ(TextOf(screen.claimBonusText_LevelFailed), "10");
    // Read after the loss and not before the level, because pick-ups may have raised the balance
    // during play.
    const int banked = Prefs::GetInt(Prefs::PLAYER_COINS);
    ASSERT_GE(banked, before);

    Press(screen.claimBonusBtn_LevelFailed);
    EXPECT_EQ(Prefs::GetInt(Prefs::PLAYER_COINS), banked) << "nothing before the advert closes";
    ASSERT_TRUE(WatchAdvert());
    EXPECT_EQ(Prefs::GetInt(Prefs::PLAYER_COINS), banked + 10);
    EXPECT_EQ(Ondel::GameUserProfile::Coins(), banked + 10);
    EXPECT_FALSE(IsShown(screen.claimBonusBtn_LevelFailed));
    EXPECT_EQ(Level().cumulativeLevelKills, 0);
    EXPECT_TRUE(Locator::interstitialAdTimer->IsTimerRunning())
        << "no interstitial right after the rewarded advert";
    EXPECT_EQ(Events("level_failed_bonus_coins_claimed"),
              std::vector<std::string>{"level_failed_bonus_coins_claimed level_num=2 "
                                       "level_type=normal bonus_coins=10"});
    EXPECT_TRUE(IsOnGameOver()) << "the panel stays for retry or skip";
}

TEST_F(GameOverFlowTest, ARewardedAdvertReviveResumesTheLevelWhenItCloses) {
    LoseLevel(2);
    GameOverScreenHandler& screen = Screen();
    // The first rewarded advert may still be loading: the player reads the offer first.
    StepFrames(100);
    Press(screen.reviveRVButtonObj);
    // The type is set by the press, while revived becomes true only when the advert has closed. In
    // between, the screen has to stay.
    EXPECT_EQ(screen.reviveType, "rv");
    EXPECT_TRUE(IsOnGameOver()) << "no revive before the advert closes";
    ASSERT_TRUE(WatchAdvert());
    EXPECT_TRUE(IsInGameplay());
    EXPECT_TRUE(screen.revived);
    EXPECT_FALSE(Ondel::LoaderScript::Instance()->content->ActiveSelf());
}

class GameOverNoAdvertTest : public GameOverFlowTest {
protected:
    // Set in the constructor because gtest runs SetUp after it, so the configuration is in place
    // before the game starts. The two fixtures further down rely on the same order.
    GameOverNoAdvertTest() { setup.configJson = R"({"AdFill":0})"; }
};

TEST_F(GameOverNoAdvertTest, WithNoAdvertReadyTheNoVideoPopupShowsAndNothingIsGranted) {
    EnterLevel(2);
    // Half the needed balls plus one is above half for even and odd targets alike: 10 gives 6 and
    // 9 gives 5. That is what raises the bonus factor from 2 to 3.
    KillSmallBalls(Generator().ballsNeededInCurrentLevel / 2 + 1);
    DieWithCoins(8);
    GameOverScreenHandler& screen = Screen();
    StepFrames(100);

    Press(screen.reviveRVButtonObj);
    EXPECT_TRUE(IsOnGameOver());
    EXPECT_FALSE(screen.revived);
    Platform::Scene* scene = Platform::Engine::Current().Scenes().ActiveScene();
    Platform::GameObject* noVideo = scene->FindRoot("VideoNotFoundPopup");
    ASSERT_NE(noVideo, nullptr);
    EXPECT_TRUE(noVideo->ActiveInHierarchy());
    // Removes the popup directly, so the rest of the test has the game-over screen to itself.
    Platform::Destroy(*noVideo);
    StepFrames(30);

    screen.OnClickContinue();
    StepFrames(30);
    ASSERT_TRUE(IsShown(screen.claimBonusBtn_LevelFailed));
    EXPECT_EQ(TextOf(screen.claimBonusText_LevelFailed), "24") << "3 x 8 above half the level";
    const int banked = Prefs::GetInt(Prefs::PLAYER_COINS);
    screen.OnClickClaim();
    // Long enough for a late reward to arrive; the balance, the button and the events must all
    // still be as they were before the claim.
    StepFrames(200);
    EXPECT_EQ(Prefs::GetInt(Prefs::PLAYER_COINS), banked);
    EXPECT_TRUE(IsShown(screen.claimBonusBtn_LevelFailed)) << "the player may try again";
    EXPECT_TRUE(Events("level_failed_bonus_coins_claimed").empty());
    EXPECT_FALSE(Ondel::LoaderScript::Instance()->content->ActiveSelf());
}

class GameOverStoreTest : public GameOverFlowTest {
protected:
    // Makes the sandbox store complete a purchase, so that the test can follow what the player is
    // given.
    GameOverStoreTest() { setup.configJson = R"({"StoreOutcome":"success"})"; }
};

TEST_F(GameOverStoreTest, BuyingTheHeartsPackOnTheOfferLetsThePlayerReviveWithIt) {
    LoseLevel(2);
    GameOverScreenHandler& screen = Screen();
    ASSERT_TRUE(IsShown(screen.reviveHeartsIAPButtonObj));
    // Taken from the product itself, so the test still holds if the pack's size changes. It must
    // be above zero, as the wait below looks for the first heart to arrive.
    const int packHearts = screen.heartsPurchaseButton->thisProduct.rewards.hearts;
    ASSERT_GT(packHearts, 0);
    Press(screen.heartsPurchaseButton->thisButton);
    ASSERT_TRUE(StepUntil([] { return Prefs::GetInt(Prefs::PLAYER_HEARTS) > 0; }, 500))
        << "the sandbox store's purchase never granted the hearts";
    EXPECT_EQ(Prefs::GetInt(Prefs::PLAYER_HEARTS), packHearts);
    StepFrames(1);
    ASSERT_TRUE(IsShown(screen.reviveHeartsButtonObj));
    EXPECT_TRUE(IsOnGameOver()) << "buying revives nothing by itself";

    // The purchase's message covers the offer and keeps its taps until it is closed.
    Platform::Scene* scene = Platform::Engine::Current().Scenes().ActiveScene();
    Platform::GameObject* message = scene->FindRoot("CommonMessagePopup");
    ASSERT_NE(message, nullptr);
    // Tap and not Press, because this tap is meant to be swallowed. The button is active but
    // covered, and a revive here would mean that the message lets input through.
    Tap(screen.reviveHeartsButtonObj);
    StepFrames(30);
    EXPECT_TRUE(IsOnGameOver());
    Platform::Destroy(*message);
    StepFrames(2);
    Press(screen.reviveHeartsButtonObj);
    EXPECT_TRUE(IsInGameplay());
    // The whole pack less the one heart that the revive costs.
    EXPECT_EQ(Prefs::GetInt(Prefs::PLAYER_HEARTS), packHearts - 1);
}

class GameOverOfflineTest : public GameOverFlowTest {
protected:
    // Offline from the start, so no advert can have been loaded while there was still a
    // connection.
    GameOverOfflineTest() { setup.configJson = R"({"Offline":true})"; }
};

TEST_F(GameOverOfflineTest, ClaimWithoutTheInternetShowsTheNoInternetPopupAndChangesNothing) {
    EnterLevel(2);
    KillSmallBalls(Generator().ballsNeededInCurrentLevel / 2);
    DieWithCoins(6);
    GameOverScreenHandler& screen = Screen();
    screen.OnClickContinue();
    StepFrames(30);
    const int banked = Prefs::GetInt(Prefs::PLAYER_COINS);
    screen.OnClickClaim();
    StepFrames(30);
    Platform::Scene* scene = Platform::Engine::Current().Scenes().ActiveScene();
    Platform::GameObject* noInternet = scene->FindRoot("NoInternetPopup");
    ASSERT_NE(noInternet, nullptr);
    EXPECT_TRUE(noInternet->ActiveInHierarchy());
    EXPECT_FALSE(Ondel::LoaderScript::Instance()->content->ActiveSelf());
    // No advert has been opened behind the popup, so nothing could pay the bonus later.
    EXPECT_FALSE(Network().CanCloseFullScreenAd());
    EXPECT_EQ(Prefs::GetInt(Prefs::PLAYER_COINS), banked);
    EXPECT_TRUE(IsShown(screen.claimBonusBtn_LevelFailed));
}

TEST_F(GameOverFlowTest, AWinSpinsTheMultiplierAndPaysTheCoinsTimesItThenGoesHome) {
    WinLevel(1, 7);
    GameOverScreenHandler& screen = Screen();
    EXPECT_TRUE(IsShown(screen.levelCompletedPopup));
    EXPECT_FALSE(IsShown(screen.reviewPopup));
    EXPECT_EQ(TextOf(screen.levelNumberText_LevelCompleted), "1");
    // The balance held by WinLevel's hook in its last frame of play, and so the base for the
    // payment.
    const int banked = bankedBeforeReward;
    EXPECT_EQ(Prefs::GetInt(Prefs::PLAYER_COINS), banked) << "nothing is paid before the spin ends";
    const double shownAt = RealNow();

    std::vector<std::string> shownTexts;
    ASSERT_TRUE(StepUntil(
        [&] {
            const std::string now = TextOf(screen.coinMultiplierText);
            // Frames are shorter than a display, so a text is noted only when it differs from the
            // last one. The list then holds the sequence shown, not one entry per frame.
            if (shownTexts.empty() || shownTexts.back() != now) shownTexts.push_back(now);
            // The event is sent when the spin has ended, which makes it the signal that the
            // multiplier is final and the coins are paid.
            return !Events("level_completed").empty();
        },
        kScreenFrames));
    // 40 displays of 0.05 s; each wait ends on the first 0.01 s frame after its time.
    EXPECT_GE(RealNow() - shownAt, 2.0);
    // With up to one extra frame for each display, the spin takes at most 40 x 0.06 = 2.4 s; the
    // rest is tolerance.
    EXPECT_LE(RealNow() - shownAt, 2.45);
    const int multiplier = screen.coinMultiplier;
    ASSERT_GE(multiplier, 1);
    ASSERT_LE(multiplier, 3);
    EXPECT_EQ(TextOf(screen.coinMultiplierText), "7 x " + std::to_string(multiplier));
    // The next check copies the first four entries, which needs at least that many in the list.
    ASSERT_GE(shownTexts.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(shownTexts.begin(), shownTexts.begin() + 4),
              (std::vector<std::string>{"7 x 1", "7 x 2", "7 x 3", "7 x 1"}));
    // With the multiplier at 2, for example, the 7 coins add 14 to the balance.
    EXPECT_EQ(Prefs::GetInt(Prefs::PLAYER_COINS), banked + 7 * multiplier);
    EXPECT_EQ(Ondel::GameUserProfile::Coins(), banked + 7 * multiplier);
    EXPECT_EQ(Events("level_completed"),
              std::vector<std::string>{
                  // The stored level, which the win has moved on already.
                  "level_completed level_num=2 level_type=normal after_revive=no revive_type=NA "
                  "multiplier_num=" +
                  std::to_string(multiplier) + " coin_collected=7 gem_collected=0"});

    // Counted from the payment and not from the first appearance, as the screen stays for 3 s
    // after the spin.
    const double paidAt = RealNow();
    ASSERT_TRUE(StepUntil([&] { return IsOnMainMenu(); }, kScreenFrames));
    EXPECT_NEAR(RealNow() - paidAt, 3.0, 0.05);
    EXPECT_EQ(Prefs::GetInt(Prefs::CURRENT_LEVEL), 2);
    EXPECT_EQ(Prefs::GetInt(Prefs::PLAYER_COINS), banked + 7 * multiplier) << "paid once";
    // The text's scale must be back at 1 when the screen is left, so the next win starts at normal
    // size.
    EXPECT_FLOAT_EQ(screen.coinMultiplierText->transform().LocalScale().x, 1.0f);
}

TEST_F(GameOverFlowTest, AWinWithNoCoinsPaysAFlatTenWithoutASpin) {
    WinLevel(1, 0);
    GameOverScreenHandler& screen = Screen();
    EXPECT_EQ(TextOf(screen.coinMultiplierText), "10");
    // No frames are stepped after WinLevel: with nothing to multiply, the ten coins are already
    // paid when the screen appears.
    EXPECT_EQ(Prefs::GetInt(Prefs::PLAYER_COINS), bankedBeforeReward + 10);
    EXPECT_EQ(Ondel::GameUserProfile::Coins(), bankedBeforeReward + 10);
    const double shownAt = RealNow();
    ASSERT_TRUE(StepUntil([&] { return IsOnMainMenu(); }, kScreenFrames));
    EXPECT_NEAR(RealNow() - shownAt, 3.0, 0.05);
    // The event belongs to the spin, so a win without coins sends none.
    EXPECT_TRUE(Events("level_completed").empty());
    EXPECT_EQ(TextOf(screen.coinMultiplierText), "10");
    EXPECT_EQ(Prefs::GetInt(Prefs::PLAYER_COINS), bankedBeforeReward + 10) << "paid once";
}

TEST_F(GameOverFlowTest, ATapInsideTheDebounceOrUnderAPopupChangesNothing) {
    LoseLevel(2);
    GameOverScreenHandler& screen = Screen();
    Tap(screen.continueButton);
    ASSERT_TRUE(IsShown(screen.levelFailedPopup));
    // 0.02 s after the last tap.
    Tap(screen.skipButton);
    EXPECT_TRUE(IsOnGameOver());
    EXPECT_EQ(Prefs::GetInt(Prefs::CURRENT_LEVEL), 2);
    // Lets the debounce run out, so that the tap under the popup further down can only be stopped
    // by the popup.
    StepFrames(30);

    GeneralPopup& message = *Locator::popups->generalPopup;
    message.gameObject().SetActive(true);
    // The popup is activated before it is told which message to show. It then lies over the skip
    // button, which itself stays active.
    message.ShowPopup(PopupType::NoInternet);
    StepFrames(30);
    Tap(screen.skipButton);
    StepFrames(30);
    EXPECT_TRUE(IsOnGameOver()) << "the popup's dim takes the tap";
    EXPECT_EQ(Prefs::GetInt(Prefs::CURRENT_LEVEL), 2);

    message.OnClickClose();
    StepFrames(30);
    // The same button works once the popup is closed, which shows that the popup held back the
    // earlier tap. The level moves from 2 to 3 exactly once.
    Press(screen.skipButton);
    EXPECT_TRUE(IsOnMainMenu());
    EXPECT_EQ(Prefs::GetInt(Prefs::CURRENT_LEVEL), 3);
}

TEST_F(GameOverFlowTest, TheBotRevivesWithHeartsWhenItHasThemElseDeclinesAndSkips) {
    // No hearts are set for this first loss, so the bot has nothing to revive with.
    LoseLevel(2);
    HandOverToBot();
    ASSERT_TRUE(StepUntil([&] { return IsOnMainMenu(); }, kScreenFrames))
        << "the bot stayed on the game-over screen";
    EXPECT_EQ(Events("level_failed").size(), 1u) << "it declined the revive first";
    EXPECT_EQ(Prefs::GetInt(Prefs::CURRENT_LEVEL), 3) << "then skipped the level";
    EXPECT_FALSE(Screen().revived);
    // The test has to drive the game itself again to lose the next level.
    TakeBackFromBot();

    // Exactly the price of one revive, so the bot must choose it and the balance must end at 0.
    // Level 3 is the next one because the bot skipped level 2.
    Prefs::SetInt(Prefs::PLAYER_HEARTS, 1);
    LoseLevel(3);
    HandOverToBot();
    ASSERT_TRUE(StepUntil([&] { return IsInGameplay(); }, kScreenFrames));
    EXPECT_TRUE(Screen().revived);
    EXPECT_EQ(Screen().reviveType, "hearts");
    EXPECT_EQ(Prefs::GetInt(Prefs::PLAYER_HEARTS), 0);
}

TEST_F(GameOverFlowTest, TheBotWaitsForTheSpinOfAWinAndPlaysTheNextLevel) {
    WinLevel(1, 3);
    // The bot takes over while the reward is still spinning and has to let the screen finish by
    // itself before it can start the next level.
    HandOverToBot();
    ASSERT_TRUE(StepUntil([&] { return IsOnMainMenu(); }, kScreenFrames));
    ASSERT_TRUE(StepUntil([&] { return IsInGameplay(); }, kScreenFrames))
        << "the bot presses Play on the home screen";
    const auto started = analytics.Named("level_start");
    ASSERT_FALSE(started.empty());
    // The events were not cleared after level 1, so the latest one is taken; it must name level 2.
    EXPECT_EQ(started.back().params.at(0), (std::pair<std::string, std::string>{"level_num", "2"}));
}

}  // namespace
}  // namespace Brolt
