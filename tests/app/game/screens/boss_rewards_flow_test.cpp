/*
 * Plays boss level 5 to a win inside the booted game and checks what the reward chest then shows,
 * pays and reports. WinBossLevel kills the boss and waits for the chest; Press taps a button and
 * WaitForTheOpening steps through the shake and the reward display. The money is judged by two
 * Balances snapshots and their difference, so a test takes the first one before the action it
 * measures. RewardEvents reads the analytics queue that WinBossLevel has emptied. The
 * parameterised test at the end skips the level and calls SetRewards thousands of times to measure
 * the odds and the amount ranges.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "framework/app/loader_script.h"
#include "framework/services/profile/game_user_profile.h"
#include "game/core/gameplay_screen_handler.h"
#include "game/core/locator.h"
#include "game/core/player_pref_manager.h"
#include "game/entities/currency_type.h"
#include "game/entities/enemy_boss.h"
#include "game/screens/boss_rewards.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/input/scripted/scripted_input_source.h"
#include "platform/services/desktop/desktop_device_services.h"
#include "platform/services/device_services.h"
#include "platform/services/sandbox/sandbox_ad_network_service.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/case_name.h"
#include "support/level_flow_fixture.h"

// The reward chest after a won boss level, in the whole game: opened by taps on its own
// buttons, the second opening paid by the sandbox network's rewarded advert.
namespace Brolt {
namespace {

using Prefs = PlayerPrefManager;
using Testing::CaseName;

// The shake, the reward on show, and a few frames of slack.
constexpr double kOpeningSeconds = 3.0;
// A limit for waiting, 20 frames above the 300 that 3 s take at 0.01 s a frame.
constexpr int kOpeningFrames = 320;

// Snapshot of the three stored currencies the chest can pay. Take one before an action and compare
// a fresh one after it with Since.
struct Balances {
    int coins = 0;
    int gems = 0;
    int hearts = 0;
    // Reads the stored values and not the profile's copy, so a test that cares about the copy has
    // to compare it separately.
    static Balances Now() {
        return {Prefs::GetInt(Prefs::PLAYER_COINS), Prefs::GetInt(Prefs::PLAYER_GEMS),
                Prefs::GetInt(Prefs::PLAYER_HEARTS)};
    }
    // What changed, as (type, amount); each kind is listed only when it moved.
    std::map<CurrencyType, int> Since(const Balances& before) const {
        std::map<CurrencyType, int> moved;
        // The sign is kept: coins going from 100 to 90 give {coin: -10}. An empty map therefore
        // means that none of the three balances differs from the snapshot.
        if (coins != before.coins) moved[CurrencyType::coin] = coins - before.coins;
        if (gems != before.gems) moved[CurrencyType::gem] = gems - before.gems;
        if (hearts != before.hearts) moved[CurrencyType::heart] = hearts - before.hearts;
        return moved;
    }
};

// The cast is to a reference, so a current service of another type throws std::bad_cast at once
// instead of handing back a null pointer.
Platform::SandboxAdNetworkService& SandboxAds() {
    return dynamic_cast<Platform::SandboxAdNetworkService&>(Platform::AdNetworkService::Current());
}

// No active scene, no root of that name and an inactive root all give false, so true means that
// the popup exists and is active.
bool IsRootShown(const char* name) {
    const Platform::Scene* scene = Platform::Engine::Current().Scenes().ActiveScene();
    const Platform::GameObject* root = scene != nullptr ? scene->FindRoot(name) : nullptr;
    return root != nullptr && root->ActiveInHierarchy();
}

// The handle is tested before it is dereferenced, so an empty one counts as not shown.
bool IsShown(const Platform::Handle<Platform::Button>& button) {
    return button && button->gameObject().ActiveInHierarchy();
}

// Fixture for the tests that play through the chest; the draw test below derives from it as well.
class BossRewardsFlowTest : public Testing::LevelFlowTest {
protected:
    // Searches the canvas anew on each call and gives nullptr when no chest is there. The tests
    // use it both to wait for the chest to appear and to notice that it has destroyed itself.
    BossRewards* Chest() const {
        return Level().HUDCanvas->gameObject().GetComponentInChildren<BossRewards>(true);
    }

    /// Wins boss level 5 and steps until the chest is on the heads-up canvas.
    void WinBossLevel() {
        EnterLevel(5);
        ASSERT_TRUE(StepUntil([this] { return Level().enemyBoss.Get() != nullptr; }, 500));
        // One blow of the boss's own tag number stands in for the whole fight. The wait that
        // follows is what proves that the level was won by it.
        Level().enemyBoss->HandleDamageTaken(Level().enemyBoss->GetTagNumber());
        ASSERT_TRUE(StepUntil([this] { return Chest() != nullptr; }, 1500));
        StepFrames(2);
        // Events from the level and the win are dropped here, so whatever RewardEvents finds later
        // was sent after the chest appeared.
        log.Clear();
        analytics.Clear();
    }

    // Taps the way a player does, at the button's centre on the screen, and refuses a hidden
    // button first. It returns void because gtest's fatal assertions can only stand in a void
    // function. The three frames let the game handle the tap before the test looks at the result.
    void Press(const Platform::Handle<Platform::Button>& button) {
        ASSERT_TRUE(IsShown(button));
        Pointer()->Tap(
            ScreenCentreOf(*Platform::RectTransform::Of(button->gameObject())));
        StepFrames(3);
    }

    /// Steps until the chest shows its okay button again, or is gone.
    bool WaitForTheOpening() {
        // The null check has to come first, as the okay button is read through the chest. True
        // covers two endings, the opened screen and a chest that is gone; false means that neither
        // came within 320 frames.
        return StepUntil([this] { return Chest() == nullptr || IsShown(Chest()->okayBtn); },
                         kOpeningFrames);
    }

    // Picks the queued lines containing "reward", in the order they were sent. Comparing the
    // result with a one-element list also proves that no other reward event went out.
    std::vector<std::string> RewardEvents() const {
        std::vector<std::string> fired;
        for (const std::string& line : analytics.Lines()) {
            if (line.find("reward") != std::string::npos) fired.push_back(line);
        }
        return fired;
    }

    // Builds the expected line from the chest's present draw, so call it while the chest is alive
    // and before another draw replaces the values. The level is 6 although level 5 was played,
    // because the win has already moved the stored level on.
    static std::string EventOf(const char* name, const BossRewards& chest) {
        return std::string(name) + " level_num=6 boss_reward_type=" +
               BossRewards::RewardTypeName(chest.rewardCurrencyType) +
               " boss_reward_value=" + std::to_string(chest.rewardAmount);
    }
};

// Covers the state before any tap: the closed icon and the tap button are visible, while the open
// icon, the reward group and the other two buttons are not.
TEST_F(BossRewardsFlowTest, ABossWinOpensTheClosedChestAndWaitsForATap) {
    WinBossLevel();
    BossRewards& chest = *Chest();
    EXPECT_TRUE(chest.bossRewardsInProgress);
    EXPECT_TRUE(chest.chestCloseIcon->ActiveInHierarchy());
    EXPECT_FALSE(chest.chestOpenIcon->ActiveInHierarchy());
    EXPECT_FALSE(chest.groupRewardObj->ActiveInHierarchy());
    EXPECT_TRUE(IsShown(chest.tapToContinueBtn));
    EXPECT_FALSE(IsShown(chest.anotherBtn));
    EXPECT_FALSE(IsShown(chest.okayBtn));

    // Nobody taps: the level controller keeps waiting, in play, and nothing is granted.
    const Balances before = Balances::Now();
    // More than three times the 320 frames an opening is given, so an opening that started by
    // itself would have paid by now.
    StepFrames(1000);
    EXPECT_NE(Chest(), nullptr);
    EXPECT_TRUE(IsInGameplay());
    EXPECT_EQ(Balances::Now().Since(before), (std::map<CurrencyType, int>{}));
}

TEST_F(BossRewardsFlowTest, ATapGrantsExactlyOneRewardAtTheEndOfTheOpeningAndOkayGoesHome) {
    WinBossLevel();
    const Balances before = Balances::Now();
    BossRewards& chest = *Chest();
    Press(chest.tapToContinueBtn);
    EXPECT_FALSE(IsShown(chest.tapToContinueBtn)) << "a second tap cannot draw again";

    // The chest shakes in real time for 1 s, then shows the reward for 2 s before it pays.
    StepGameSeconds(kOpeningSeconds - 0.2);
    // About 2.8 s in, the shake (1 s) is over and the display (until 3 s) is not. The reward is
    // therefore visible while the balances still have to be unchanged.
    EXPECT_TRUE(chest.groupRewardObj->ActiveInHierarchy());
    EXPECT_TRUE(chest.chestOpenIcon->ActiveInHierarchy());
    EXPECT_FALSE(chest.chestCloseIcon->ActiveInHierarchy());
    EXPECT_EQ(Balances::Now().Since(before), (std::map<CurrencyType, int>{}));
    ASSERT_TRUE(WaitForTheOpening());

    // WaitForTheOpening also succeeds when the chest is gone. The reference may only be read
    // further if the same chest is still there.
    ASSERT_EQ(Chest(), &chest);
    EXPECT_GT(chest.rewardAmount, 0);
    // Equality of the whole map checks two things at once: the drawn currency rose by exactly the
    // drawn amount, and the other two did not move.
    EXPECT_EQ(Balances::Now().Since(before),
              (std::map<CurrencyType, int>{{chest.rewardCurrencyType, chest.rewardAmount}}));
    EXPECT_EQ(chest.rewardText->text, std::to_string(chest.rewardAmount));
    const char* sprite = chest.rewardCurrencyType == CurrencyType::coin  ? "coinSprite"
                         : chest.rewardCurrencyType == CurrencyType::gem ? "gemSprite"
                                                                         : "heartSprite";
    EXPECT_EQ(chest.rewardIcon->sprite.name, sprite);
    // Holds whichever currency was drawn: a coin reward has to reach both the store and the
    // profile, and a gem or heart reward leaves both alone.
    EXPECT_EQ(Ondel::GameUserProfile::Coins(), Prefs::GetInt(Prefs::PLAYER_COINS));
    EXPECT_EQ(RewardEvents(), std::vector<std::string>{EventOf("boss_level_rewards", chest)});
    EXPECT_TRUE(IsShown(chest.anotherBtn));
    EXPECT_TRUE(IsShown(chest.okayBtn));

    // A new starting point after the payment, so that the last check covers the okay press and the
    // whole way home.
    const Balances granted = Balances::Now();
    Press(chest.okayBtn);
    EXPECT_EQ(Chest(), nullptr) << "the overlay destroys itself";
    ASSERT_TRUE(StepUntil([this] { return IsOnMainMenu(); }, 500));
    EXPECT_EQ(Balances::Now().Since(granted), (std::map<CurrencyType, int>{}));
}

TEST_F(BossRewardsFlowTest, AnotherGrantsASecondRewardOnlyAfterTheAdvertClosesThenExits) {
    WinBossLevel();
    BossRewards& chest = *Chest();
    Press(chest.tapToContinueBtn);
    ASSERT_TRUE(WaitForTheOpening());
    const Balances afterFirst = Balances::Now();
    // Drops the first opening's event, so the list compared at the end can hold only what the
    // second reward sends.
    log.Clear();
    analytics.Clear();

    Press(chest.anotherBtn);
    ASSERT_NE(SandboxAds().ShownFullScreenAd(), nullptr);
    // Two members follow the second reward. This flag is set as soon as the advert is on show,
    // while bossRewardsClaimed stays 0 until the advert has been closed.
    EXPECT_TRUE(chest.anotherRewardClaimed);
    // Watched to the end but not yet closed: still nothing.
    RunGameSeconds(12.0, 2000);
    EXPECT_EQ(Balances::Now().Since(afterFirst), (std::map<CurrencyType, int>{}));
    EXPECT_EQ(chest.bossRewardsClaimed, 0);
    ASSERT_TRUE(SandboxAds().CanCloseFullScreenAd());

    SandboxAds().CloseFullScreenAd();
    StepFrames(3);
    EXPECT_EQ(chest.bossRewardsClaimed, 1);
    // The loading overlay has to be gone once the advert is closed, or it would still cover the
    // chest.
    EXPECT_FALSE(Ondel::LoaderScript::Instance()->content->ActiveSelf());
    EXPECT_FALSE(IsShown(chest.anotherBtn)) << "the limit of one is reached";
    EXPECT_EQ(Balances::Now().Since(afterFirst), (std::map<CurrencyType, int>{}))
        << "paid at the end of the opening, not at the close";
    // The second draw is already made here but not yet paid. The chest destroys itself after
    // paying, so type, amount and event text are copied while it can still be read.
    const CurrencyType type = chest.rewardCurrencyType;
    const int amount = chest.rewardAmount;
    const std::string event = EventOf("another_reward_clicked", chest);

    // With the limit reached the overlay goes by itself once the reward is paid.
    ASSERT_TRUE(StepUntil([this] { return Chest() == nullptr; }, kOpeningFrames));
    EXPECT_EQ(Balances::Now().Since(afterFirst), (std::map<CurrencyType, int>{{type, amount}}));
    // The second reward is reported under its own event name; a repeated boss_level_rewards line
    // would make the list differ.
    EXPECT_EQ(RewardEvents(), std::vector<std::string>{event});
    ASSERT_TRUE(StepUntil([this] { return IsOnMainMenu(); }, 500));
}

TEST_F(BossRewardsFlowTest, OfflineAnotherShowsNoInternetGrantsNothingAndOkayStillExits) {
    WinBossLevel();
    BossRewards& chest = *Chest();
    Press(chest.tapToContinueBtn);
    ASSERT_TRUE(WaitForTheOpening());
    const Balances afterFirst = Balances::Now();
    // The connection is cut only after the first reward is paid, so the snapshot above already
    // contains it and the rest of the test is about the second one alone.
    dynamic_cast<Platform::DesktopDeviceServices&>(Platform::DeviceServices::Current())
        .SetOffline(true);

    Press(chest.anotherBtn);
    EXPECT_TRUE(IsRootShown("NoInternetPopup"));
    EXPECT_EQ(SandboxAds().ShownFullScreenAd(), nullptr);
    // Unlike with a shown advert, the flag stays false, so the failed attempt does not count as a
    // claim.
    EXPECT_FALSE(chest.anotherRewardClaimed);
    // A whole opening's worth of frames, long enough for a wrongly started second opening to pay.
    StepFrames(kOpeningFrames);
    EXPECT_EQ(Balances::Now().Since(afterFirst), (std::map<CurrencyType, int>{}));
    EXPECT_TRUE(IsShown(chest.okayBtn)) << "the opened screen stays";

    // The test has not closed the popup, so it calls the okay handler directly instead of tapping
    // the button.
    chest.OnClickOkayBtn();
    StepFrames(1);
    EXPECT_EQ(Chest(), nullptr);
    ASSERT_TRUE(StepUntil([this] { return IsOnMainMenu(); }, 500));
}

TEST_F(BossRewardsFlowTest, WithNoAdvertReadyAnotherShowsNoVideoAndGrantsNothing) {
    Testing::GameAppSetup noFill;
    // A fill of 0 leaves the sandbox network without an advert to offer. The game is booted with
    // this setup before the level is entered, so the setting holds for the whole run.
    noFill.configJson = R"({"AdFill": 0})";
    BootWith(noFill);
    WinBossLevel();
    BossRewards& chest = *Chest();
    Press(chest.tapToContinueBtn);
    ASSERT_TRUE(WaitForTheOpening());
    const Balances afterFirst = Balances::Now();

    Press(chest.anotherBtn);
    EXPECT_TRUE(IsRootShown("VideoNotFoundPopup"));
    EXPECT_FALSE(Ondel::LoaderScript::Instance()->content->ActiveSelf());
    StepFrames(kOpeningFrames);
    // The counter as well as the balances must be untouched, since a counted claim would use up
    // the limit of one second reward.
    EXPECT_EQ(chest.bossRewardsClaimed, 0);
    EXPECT_EQ(Balances::Now().Since(afterFirst), (std::map<CurrencyType, int>{}));
    chest.OnClickOkayBtn();
    StepFrames(1);
    EXPECT_EQ(Chest(), nullptr);
}

TEST_F(BossRewardsFlowTest, TheBotOpensTheChestTakesOneRewardAndGoesOnWithoutTheAdvert) {
    WinBossLevel();
    const Balances before = Balances::Now();
    // From here the bot plays in place of the test's own taps; the test only steps frames and
    // looks at the outcome.
    HandOverToBot();
    ASSERT_TRUE(StepUntil([this] { return Chest() == nullptr; }, 1000));
    // The draw is not known to the test, so it counts the kinds of currency that moved instead of
    // comparing an amount.
    EXPECT_EQ(Balances::Now().Since(before).size(), 1u) << "one reward, no second opening";
    EXPECT_EQ(SandboxAds().ShownFullScreenAd(), nullptr);
    ASSERT_TRUE(StepUntil([this] { return IsOnMainMenu(); }, 500));
}

// --- The draw --------------------------------------------------------------------------

struct DrawCase {
    const char* name;
    int income;
    int heartIncrement;
    // Inclusive ranges the amounts must fill, end to end.
    int coinMin, coinMax, gemMin, gemMax, heartMin, heartMax;
};

class BossRewardsDrawTest : public BossRewardsFlowTest,
                            public testing::WithParamInterface<DrawCase> {};

TEST_P(BossRewardsDrawTest, TypesComeOneGemsTwoOneAndAmountsFillTheirRanges) {
    const DrawCase& row = GetParam();
    EnterMainMenu();
    // The income has to be stored before the chest is made, because the chest works out its ranges
    // when it is enabled.
    Prefs::SetInt(Prefs::PLAYER_INCOME, row.income);
    // The heads-up canvas is off on the menu; the chest takes its ranges as it is enabled.
    Level().HUDCanvas->gameObject().SetActive(true);
    Platform::Handle<BossRewards> made = Platform::Instantiate<BossRewards>(
        Locator::bossRewardsTemplate, &Level().HUDCanvas->gameObject(), "BossRewards");
    BossRewards& chest = *made;
    // Set before the first draw. In the last row it widens the hearts to 1..5, which is 1 plus 2
    // for each of two income steps.
    chest.heartIncrement = row.heartIncrement;
    // A fixed seed makes the 4000 draws the same in each run, so the tolerances below cannot fail
    // by chance from one run to the next.
    Platform::Random::InitState(7);

    constexpr int kDraws = 4000;
    std::map<CurrencyType, int> counts;
    std::map<CurrencyType, std::pair<int, int>> seen;
    for (int i = 0; i < kDraws; ++i) {
        chest.SetRewards();
        const CurrencyType type = chest.rewardCurrencyType;
        // try_emplace stores the pair only for the first draw of a type and otherwise returns the
        // existing one. Both ends thus start at a real amount: gems of 40, then 35, give {40, 40},
        // then {35, 40}. Starting from a default pair would leave the minimum at 0.
        auto& range = seen.try_emplace(type, chest.rewardAmount, chest.rewardAmount).first->second;
        range = {std::min(range.first, chest.rewardAmount),
                 std::max(range.second, chest.rewardAmount)};
        ++counts[type];
    }
    // Checked before the lines below, because operator[] would quietly add an entry for a missing
    // type.
    ASSERT_EQ(counts.size(), 3u) << "coins, gems and hearts only";
    // The odds are 1:2:1, so of 4000 draws 1000 are expected to be coins, 2000 gems and 1000
    // hearts, with 200 of tolerance either way.
    EXPECT_NEAR(counts[CurrencyType::coin], kDraws / 4, kDraws / 20);
    EXPECT_NEAR(counts[CurrencyType::gem], kDraws / 2, kDraws / 20);
    EXPECT_NEAR(counts[CurrencyType::heart], kDraws / 4, kDraws / 20);
    // Never outside the bounds; the extremes seen reach the bounds to within 3 % of the range.
    const auto expectRange = [&seen](CurrencyType type, int min, int max) {
        const auto [low, high] = seen[type];
        // Integer division makes the slack tight for narrow ranges: 80..1320 allows 37 and 80..120
        // allows 1. For 30..50 it is 0, so both 30 and 50 must really be drawn.
        const int slack = (max - min) * 3 / 100;
        EXPECT_GE(low, min) << static_cast<int>(type);
        EXPECT_LE(low, min + slack) << static_cast<int>(type);
        EXPECT_LE(high, max) << static_cast<int>(type);
        EXPECT_GE(high, max - slack) << static_cast<int>(type);
    };
    expectRange(CurrencyType::coin, row.coinMin, row.coinMax);
    expectRange(CurrencyType::gem, row.gemMin, row.gemMax);
    expectRange(CurrencyType::heart, row.heartMin, row.heartMax);
    Platform::Destroy(chest.gameObject());
}

// The rows fit one step per full ten of income: 9 gives none, 12 one and 25 two. A step adds 600
// to the coin maximum (120, 720, 1320), 2 to the gem maximum (50, 52, 54) and heartIncrement to
// the heart maximum. The minimums stay where they are. Change these numbers together with the
// formula.
INSTANTIATE_TEST_SUITE_P(
    Incomes, BossRewardsDrawTest,
    testing::Values(DrawCase{"IncomeZero", 0, 0, 80, 120, 30, 50, 1, 1},
                    DrawCase{"IncomeNineStillTheBase", 9, 0, 80, 120, 30, 50, 1, 1},
                    DrawCase{"IncomeTwelveOneStep", 12, 0, 80, 720, 30, 52, 1, 1},
                    DrawCase{"IncomeTwentyFiveTwoSteps", 25, 0, 80, 1320, 30, 54, 1, 1},
                    DrawCase{"HeartIncrementTwoAtTwoSteps", 25, 2, 80, 1320, 30, 54, 1, 5}),
    CaseName());

}  // namespace
}  // namespace Brolt
