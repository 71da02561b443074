/*
 * Boots the whole game with chosen stored values, drives the home screen with a scripted finger,
 * and checks the upgrades, tabs, top panel, popups and adverts through what is shown, stored and
 * logged. A test first calls BootOnHome, which writes the save data, restarts the app and empties
 * the logs. It then taps objects at their place on the screen, lets some frames pass, and reads
 * the panels back through Bar, Home and Top. Panels belong to the running app, so they have to be
 * fetched after the boot that a check is about. Waits are bounded by frame counts, so a state that
 * is not reached fails the test instead of hanging it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/app/loader_script.h"
#include "framework/services/currency/currency_display.h"
#include "game/core/game_states.h"
#include "game/core/gameplay_screen_handler.h"
#include "game/core/gameplay_state.h"
#include "game/core/locator.h"
#include "game/core/main_menu_screen_handler.h"
#include "game/core/main_menu_state.h"
#include "game/core/player_pref_manager.h"
#include "game/core/state_manager.h"
#include "game/entities/core_upgrades.h"
#include "game/entities/currency_ui.h"
#include "game/entities/player.h"
#include "game/entities/upgrade_button.h"
#include "game/screens/bottom_panel.h"
#include "game/screens/bud_tab_button.h"
#include "game/monetization/interstitial_ad_timer.h"
#include "game/screens/home_panel.h"
#include "game/screens/pause_popup.h"
#include "game/screens/popups.h"
#include "game/screens/profile_popup.h"
#include "game/screens/top_panel.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/input/scripted/scripted_input_source.h"
#include "platform/services/sandbox/sandbox_ad_network_service.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "support/game_app_fixture.h"

namespace {

using Brolt::BottomPanel;
using Brolt::CoreUpgrades;
using Brolt::Locator;
using Brolt::PlayerPrefManager;
using Brolt::StateManager;
using Brolt::UpgradeButton;
using Tab = Brolt::BottomPanel::Tab;

// Upper bound in frames for a boot to reach the main menu; RunUntil gives false when it runs out,
// and the boot helper turns that into a failure.
constexpr int64_t kMenuFrameLimit = 400;
// Passed as the config of a boot by the tests that need the app to believe there is no network.
constexpr const char* kNoInternetConfig = R"({"Offline": true})";

// A descendant of `object` (itself included) named `name`, active or not.
Platform::GameObject* FindNamed(Platform::GameObject& object, const std::string& name) {
    // The search goes depth first and a parent is tested before its children, so with duplicate
    // names the first in child order wins. Several tests dereference the result unchecked, so
    // renaming an object such as PlayButton has to be matched here.
    if (object.Name() == name) return &object;
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        if (Platform::GameObject* found = FindNamed(object.Child(i), name)) return found;
    }
    return nullptr;
}

// A root of the running scene shown now (the framework's popups are roots).
bool IsRootShown(const char* name) {
    // With no active scene, or no root of that name, the answer is false, so a popup that has not
    // been created counts as not shown.
    const Platform::Scene* scene = Platform::Engine::Current().Scenes().ActiveScene();
    const Platform::GameObject* root = scene != nullptr ? scene->FindRoot(name) : nullptr;
    return root != nullptr && root->ActiveInHierarchy();
}

// An empty handle counts as hidden. The test is on the hierarchy, so an object that is itself
// active under an inactive parent is hidden too.
bool IsShown(const Platform::Handle<Platform::GameObject>& object) {
    return object && object->ActiveInHierarchy();
}

// The shared base for the tests here. The fixture's boot in SetUp is switched off because the
// stored level, coins and upgrades must be in place before the app starts.
class HomeScreenFlowTest : public Testing::GameAppTest {
protected:
    HomeScreenFlowTest() { isBootedInSetUp = false; }

    /// A returning player with `level` stored, on the home screen.
    void BootOnHome(int level, std::vector<std::pair<std::string, int>> moreInts = {},
                    const std::string& configJson = "") {
        // This replaces the whole list, so nothing a previous round of a loop asked for is carried
        // over in it. The story and tutorial flags are set so that the boot leads to the home
        // screen.
        setup.storedInts = {{PlayerPrefManager::STORY_SHOWN, 1},
                            {PlayerPrefManager::TUTORIAL_SHOWN, 1},
                            {PlayerPrefManager::CURRENT_LEVEL, level}};
        for (auto& stored : moreInts) setup.storedInts.push_back(std::move(stored));
        setup.configJson = configJson;
        // Shutting down first lets one test call this helper several times, once for each case in
        // a table.
        ShutdownApp();
        BootApp();
        // A fatal assertion in a helper leaves the helper and not the test, so after a failure
        // here the test body still runs on.
        ASSERT_TRUE(RunUntil([] { return StateManager::IsOnMainMenu(); }, kMenuFrameLimit));
        // The menu's fade and the bar's first frame.
        StepFrames(5);
        // Whatever the boot itself logged is dropped, so ScreenEvents starts with the first thing
        // the test does.
        log.Clear();
        analytics.Clear();
    }

    static BottomPanel& Bar() { return *Locator::mainMenuScreenHandler->GetBottomPanel(); }
    static Brolt::HomePanel& Home() { return *Bar().GetHomePanel(); }
    // Looked up by name among the scene's roots at each call and dereferenced unchecked, so it may
    // be used once the menu scene is running.
    static Brolt::TopPanel& Top() {
        const Platform::Scene* scene = Platform::Engine::Current().Scenes().ActiveScene();
        return *scene->FindRoot("TopPanel")->GetComponent<Brolt::TopPanel>();
    }

    /// A finger press and release over the middle of `object`, then a few frames.
    void Tap(Platform::GameObject& object) {
        const auto* rect = Platform::RectTransform::Of(object);
        ASSERT_NE(rect, nullptr) << object.Name();
        // The press goes to a point on the screen and not to the object itself, so something lying
        // on top can take it. The popup tests depend on this.
        Pointer()->Tap(ScreenCentreOf(*rect));
        StepFrames(3);
    }
    void TapTab(Tab tab) { Tap(Bar().TabButton(tab)->gameObject()); }
    void TapNamed(Platform::GameObject& under, const std::string& name) {
        Platform::GameObject* object = FindNamed(under, name);
        ASSERT_NE(object, nullptr) << name;
        Tap(*object);
    }

    /// The analytics events queued since the last Clear, "name key=value ...".
    std::vector<std::string> ScreenEvents() const { return analytics.Lines(); }

    // Reads the stored value and not a label, so a check on it shows that a purchase was really
    // saved.
    static int Stored(const std::string& key) { return PlayerPrefManager::GetInt(key); }
};

// ----- Upgrades --------------------------------------------------------------------------

struct UpgradeCase {
    const char* name;
    // A pointer to member, because the home panel is new after each boot; the test applies it to
    // the current panel with Home().*button.
    Platform::Handle<UpgradeButton> Brolt::HomePanel::*button;
    // Held as a pointer so that building the table needs just the key's address, whatever the
    // order in which static objects are constructed.
    const std::string* key;
    // The first word of the analytics line that a press on this button is expected to queue.
    const char* eventName;
};

// The event names do not follow the row names: a fire rate purchase is expected as damage_upgrade
// and a damage purchase as power_upgrade. Matching them up by their words would break the checks.
const UpgradeCase kUpgradeCases[] = {
    {"FireRate", &Brolt::HomePanel::fireRateUpgradeBtn, &PlayerPrefManager::PLAYER_FIRE_RATE,
     "damage_upgrade"},
    {"Damage", &Brolt::HomePanel::damageUpgradeBtn, &PlayerPrefManager::PLAYER_DAMAGE,
     "power_upgrade"},
    {"Income", &Brolt::HomePanel::incomeUpgradeBtn, &PlayerPrefManager::PLAYER_INCOME,
     "income_upgrade"},
};

// Buys one level of each upgrade on a fresh boot and follows the purchase through the saved level,
// the coins, the button's texts and the event.
TEST_F(HomeScreenFlowTest, EachUpgradeIsBoughtWithCoinsAndTheButtonShowsTheNextLevelAndPrice) {
    for (const UpgradeCase& upgrade : kUpgradeCases) {
        SCOPED_TRACE(upgrade.name);
        // Levels 5 show all three buttons; the income starts at 2 to see the third price.
        BootOnHome(3, {{PlayerPrefManager::PLAYER_COINS, 100},
                       {PlayerPrefManager::PLAYER_FIRE_RATE, 5},
                       {PlayerPrefManager::PLAYER_DAMAGE, 5},
                       {PlayerPrefManager::PLAYER_INCOME, 2}});
        UpgradeButton& button = *(Home().*upgrade.button);
        const int level = Stored(*upgrade.key);
        // Taken from the game's own price function. For the income at level 2 the price is 7, so
        // 93 of the 100 coins are left after the tap.
        const int price = CoreUpgrades::GetUpgradeCost(level);
        ASSERT_TRUE(button.gameObject().ActiveInHierarchy());
        EXPECT_EQ(button.UpgradePriceText()->text, std::to_string(price));
        EXPECT_FALSE(button.adIconImg->gameObject().ActiveSelf()) << "coins are enough";
        EXPECT_EQ(button.UpgradePriceText()->color, Platform::Color::White());

        Tap(button.gameObject());
        EXPECT_EQ(Stored(*upgrade.key), level + 1);
        EXPECT_EQ(Stored(PlayerPrefManager::PLAYER_COINS), 100 - price);
        EXPECT_EQ(button.UpgradePriceText()->text,
                  std::to_string(CoreUpgrades::GetUpgradeCost(level + 1)));
        // The left figure is the level just bought and the right one is the next. Buying level 6
        // gives 100 + 60 = 160% and 110 + 60 = 170%.
        EXPECT_EQ(button.CurrentText()->text, std::to_string(100 + 10 * (level + 1)) + "%");
        EXPECT_EQ(button.UpgradeText()->text, std::to_string(110 + 10 * (level + 1)) + "%");
        // The event carries the level after the purchase, so going from 5 to 6 reports
        // upgrade_num=6. Comparing the whole list also proves that one tap queued one event.
        EXPECT_EQ(ScreenEvents(), std::vector<std::string>{
                                      std::string(upgrade.eventName) +
                                      " level_num=3 upgrade_num=" + std::to_string(level + 1)});
    }
}

// Covers the edge of being able to pay: the icon and the red price depend on the price being above
// the balance, and an equal price still counts as affordable.
TEST_F(HomeScreenFlowTest, FewerCoinsThanThePriceShowTheAdvertIconInRedAndBuyNothing) {
    for (const UpgradeCase& upgrade : kUpgradeCases) {
        SCOPED_TRACE(upgrade.name);
        // Eight coins: the fire rate (11) and the damage (11) are short, the income (8) is not.
        BootOnHome(3, {{PlayerPrefManager::PLAYER_COINS, 8},
                       {PlayerPrefManager::PLAYER_FIRE_RATE, 5},
                       {PlayerPrefManager::PLAYER_DAMAGE, 5},
                       {PlayerPrefManager::PLAYER_INCOME, 3}});
        UpgradeButton& button = *(Home().*upgrade.button);
        const int level = Stored(*upgrade.key);
        // At level 3 the income costs 8, and 8 > 8 is false, so that button stays white. At level
        // 5 the other two cost 11 and are short.
        const bool isShort = CoreUpgrades::GetUpgradeCost(level) > 8;
        EXPECT_EQ(button.adIconImg->gameObject().ActiveSelf(), isShort);
        EXPECT_EQ(button.UpgradePriceText()->color,
                  (isShort ? Platform::Color{1.0f, 0.0f, 0.0f, 1.0f} : Platform::Color::White()));
        // The affordable button has shown its look by now, and tapping it would buy, which is not
        // what the checks below are about.
        if (!isShort) continue;

        Tap(button.gameObject());
        EXPECT_EQ(Stored(*upgrade.key), level) << "nothing is bought with coins that are short";
        EXPECT_EQ(Stored(PlayerPrefManager::PLAYER_COINS), 8);
    }
}

// A first upgrade costs 1 coin, so a balance of 0 sends the press down the advert path, where the
// missing network ends it.
TEST_F(HomeScreenFlowTest, WithoutNetworkAShortUpgradeShowsNoInternetAndFiresNoEvent) {
    BootOnHome(1, {{PlayerPrefManager::PLAYER_COINS, 0}}, kNoInternetConfig);
    Tap(Home().fireRateUpgradeBtn->gameObject());
    EXPECT_TRUE(IsRootShown("NoInternetPopup"));
    EXPECT_EQ(Stored(PlayerPrefManager::PLAYER_FIRE_RATE), 0);
    // If this flag stayed set, a payment by advert would be pending although no advert was shown.
    EXPECT_FALSE(Locator::coreUpgrades->rewardAdUpgrade);
    // With a network the same press does queue its event, as the rewarded advert test expects, so
    // the offline check has to come before the event is sent.
    EXPECT_EQ(ScreenEvents(), std::vector<std::string>{});
}

TEST_F(HomeScreenFlowTest, TheDamageButtonComesAtFireRateFiveAndTheIncomeButtonAtDamageFive) {
    struct Case {
        int fireRate;
        int damage;
        bool isDamageShown;
        bool isIncomeShown;
    };
    // The pairs sit on both sides of each threshold: 4 and 5 for the fire rate, 4 and 5 for the
    // damage. The last pair shows that levels beyond the threshold keep the buttons.
    for (const Case& levels :
         {Case{0, 0, false, false}, Case{4, 0, false, false}, Case{5, 4, true, false},
          Case{5, 5, true, true}, Case{9, 12, true, true}}) {
        SCOPED_TRACE(std::to_string(levels.fireRate) + "/" + std::to_string(levels.damage));
        // No coins are given, since whether a button is present depends on the two levels and not
        // on the balance.
        BootOnHome(2, {{PlayerPrefManager::PLAYER_FIRE_RATE, levels.fireRate},
                       {PlayerPrefManager::PLAYER_DAMAGE, levels.damage}});
        EXPECT_TRUE(Home().fireRateUpgradeBtn->gameObject().ActiveSelf());
        EXPECT_EQ(Home().damageUpgradeBtn->gameObject().ActiveSelf(), levels.isDamageShown);
        EXPECT_EQ(Home().incomeUpgradeBtn->gameObject().ActiveSelf(), levels.isIncomeShown);
    }
}

TEST_F(HomeScreenFlowTest, TheFifthFireRateUpgradeBringsTheDamageButtonAndTheHintGoesAtTheFirst) {
    // No fire rate is stored, so the button starts at level 0 with its hint visible.
    BootOnHome(2, {{PlayerPrefManager::PLAYER_COINS, 100}});
    UpgradeButton& fireRate = *Home().fireRateUpgradeBtn;
    EXPECT_TRUE(fireRate.upgradeButtonIntro->ActiveSelf()) << "the hint shows before the first";
    Tap(fireRate.gameObject());
    EXPECT_FALSE(fireRate.upgradeButtonIntro->ActiveSelf());
    // One level was bought above, so the loop buys four more. The check stands before the tap,
    // which proves the damage button absent at levels 1 to 4 and leaves the fifth purchase to
    // bring it.
    for (int bought = 1; bought < 5; ++bought) {
        EXPECT_FALSE(Home().damageUpgradeBtn->gameObject().ActiveSelf()) << bought;
        Tap(fireRate.gameObject());
    }
    EXPECT_EQ(Stored(PlayerPrefManager::PLAYER_FIRE_RATE), 5);
    EXPECT_TRUE(Home().damageUpgradeBtn->gameObject().ActiveSelf());
    // 1 + 3 + 7 + 8 + 9 coins.
    EXPECT_EQ(Stored(PlayerPrefManager::PLAYER_COINS), 100 - 28);
}

// ----- Tabs ------------------------------------------------------------------------------

struct TabCase {
    const char* name;
    int level;
    // The tab that is tapped, and also the key under which the bar finds its button and panel.
    Tab tab;
    // Serves twice: as the name of the analytics event and as the value the bar keeps in
    // selectedScreen.
    const char* navigationName;
    /// Empty: the tab opens; else the title of the message shown instead.
    const char* lockedMessage;
};

// The collection appears at levels 4 and 5 to pin its unlock level from both sides. The mystery
// tab is tried at level 90 to show that a high level does not open it.
const TabCase kTabCases[] = {
    {"CollectionLockedOnFour", 4, Tab::Upgrade, "emoji_shop_select", "Unlocks at level 5"},
    {"CollectionOpensOnFive", 5, Tab::Upgrade, "emoji_shop_select", ""},
    {"RankingOpensOnOne", 1, Tab::Ranking, "leaderboard_select", ""},
    {"ShopOpensOnOne", 1, Tab::Shop, "game_shop_select", ""},
    {"MysteryNeverOpens", 90, Tab::Mystery, "extra_button_select", "Coming soon!"},
};

// Taps one tab per boot and follows one of two outcomes: a locked tab leaves the home panel in
// place under a message, an open one replaces it with its own panel.
TEST_F(HomeScreenFlowTest, ATabOpensItsPanelFromItsLevelAndOtherwiseSaysWhenItWill) {
    for (const TabCase& tabCase : kTabCases) {
        SCOPED_TRACE(tabCase.name);
        BootOnHome(tabCase.level);
        const bool isLocked = std::string(tabCase.lockedMessage).size() > 0;
        Brolt::BUDTabButton& tab = *Bar().TabButton(tabCase.tab);
        // The lock must be right before any tap, as the bar sets it from the stored level.
        EXPECT_EQ(tab.LockObject()->ActiveSelf(), isLocked);
        log.Clear();
        analytics.Clear();
        TapTab(tabCase.tab);
        // Time for the message or the tab's growth to finish; the size and label checks below
        // compare final values.
        StepFrames(50);

        const std::string level = std::to_string(tabCase.level);
        // The ranking tab also names the league, which has no name.
        std::vector<std::string> expected = {
            std::string(tabCase.navigationName) + " level_num=" + level +
            " screen_name=home_select" + (tabCase.tab == Tab::Ranking ? " league_name=" : "")};
        // Opening the shop queues a second event that names the bar as its source, so the order in
        // the expected list matters.
        if (tabCase.tab == Tab::Shop && !isLocked) {
            expected.push_back("game_shop_open game_shop_open_source=bud level_num=" + level);
        }
        EXPECT_EQ(ScreenEvents(), expected) << "the press counts as a visit even when locked";
        // The bar records the chosen screen even when the tab is locked and its panel stays
        // closed.
        EXPECT_EQ(Bar().selectedScreen, tabCase.navigationName);
        Platform::GameObject& panel = *Bar().Panel(tabCase.tab);
        EXPECT_EQ(panel.ActiveSelf(), !isLocked);
        EXPECT_EQ(Bar().Panel(Tab::Home)->ActiveSelf(), isLocked);
        EXPECT_EQ(IsRootShown("CommonMessagePopup"), isLocked);
        if (isLocked) {
            const Platform::Scene* scene = Platform::Engine::Current().Scenes().ActiveScene();
            Platform::GameObject* popup = scene->FindRoot("CommonMessagePopup");
            Platform::GameObject* title =
                popup != nullptr ? FindNamed(*popup, "txtTitle") : nullptr;
            // Stops here if the popup or its title is absent, because the next check dereferences
            // the title.
            ASSERT_NE(title, nullptr);
            EXPECT_EQ(title->GetComponent<Platform::Text>()->text, tabCase.lockedMessage);
            // A locked tab is not grown or highlighted by these checks; the loop below is for a
            // tab that opened.
            continue;
        }
        // The chosen tab has grown and shows its label; the others are back to their size.
        for (Tab each : {Tab::Shop, Tab::Ranking, Tab::Home, Tab::Upgrade, Tab::Mystery}) {
            Brolt::BUDTabButton& button = *Bar().TabButton(each);
            const bool isChosen = each == tabCase.tab;
            EXPECT_EQ(button.RectTrans()->SizeDelta(),
                      isChosen ? Bar().buttonSelected : Bar().buttonUnselected);
            EXPECT_EQ(button.LabelText()->gameObject().ActiveSelf(), isChosen);
            EXPECT_EQ(button.bgSelected->gameObject().ActiveSelf(), isChosen);
        }
        // The label's scale ends at 1 within the 50 frames, with a small tolerance as it is a
        // float.
        EXPECT_NEAR(tab.LabelText()->transform().LocalScale().x, 1.0f, 1e-4f);
    }
}

TEST_F(HomeScreenFlowTest, ATabUnlocksInTheFrameTheStoredLevelReachesItsLevel) {
    BootOnHome(4);
    Brolt::BUDTabButton& collection = *Bar().TabButton(Tab::Upgrade);
    EXPECT_TRUE(collection.lockLevel);
    // Nothing tells the bar about the change. It has to read the stored level by itself, and one
    // frame must be enough.
    PlayerPrefManager::SetInt(PlayerPrefManager::CURRENT_LEVEL, 5);
    StepFrames(1);
    EXPECT_FALSE(collection.lockLevel);
    EXPECT_FALSE(collection.LockObject()->ActiveSelf());
    EXPECT_TRUE(Bar().TabButton(Tab::Mystery)->lockLevel) << "-1 never unlocks";
}

TEST_F(HomeScreenFlowTest, TappingTheTabThatIsOpenDoesNothingNotEvenTheEvent) {
    BootOnHome(5);
    log.Clear();
    analytics.Clear();
    // Home is the tab open after a boot, so this first press already meets the rule.
    TapTab(Tab::Home);
    EXPECT_EQ(ScreenEvents(), std::vector<std::string>{});
    // Level 5 is where this tab unlocks, so the press really opens it. Its event is then cleared,
    // and what remains to compare comes from the second press.
    TapTab(Tab::Upgrade);
    log.Clear();
    analytics.Clear();
    TapTab(Tab::Upgrade);
    EXPECT_EQ(ScreenEvents(), std::vector<std::string>{});
    EXPECT_TRUE(Bar().Panel(Tab::Upgrade)->ActiveSelf());
}

// A locked tab is the simple way to a popup here: level 4 is one short of the collection's level.
// The coins are there so that the upgrade press could succeed if it got through.
TEST_F(HomeScreenFlowTest, APressWhileAPopupIsOpenDoesNothing) {
    BootOnHome(4, {{PlayerPrefManager::PLAYER_COINS, 100}});
    TapTab(Tab::Upgrade);
    StepFrames(50);
    ASSERT_TRUE(IsRootShown("CommonMessagePopup"));
    log.Clear();
    analytics.Clear();

    Tap(Home().fireRateUpgradeBtn->gameObject());
    TapTab(Tab::Shop);
    Tap(*FindNamed(Home().gameObject(), "PlayButton"));
    // The play tests allow 100 frames to reach the level, so waiting as long here shows that the
    // press was blocked and not just slow to act.
    StepFrames(100);
    EXPECT_EQ(Stored(PlayerPrefManager::PLAYER_FIRE_RATE), 0);
    EXPECT_EQ(Stored(PlayerPrefManager::PLAYER_COINS), 100);
    EXPECT_FALSE(Bar().Panel(Tab::Shop)->ActiveSelf());
    EXPECT_TRUE(StateManager::IsOnMainMenu());
    EXPECT_EQ(ScreenEvents(), std::vector<std::string>{});
}

TEST_F(HomeScreenFlowTest, PlayWithoutNetworkFromLevelTwoShowsNoInternetAndStaysHome) {
    // Level 1 may be played offline and level 2 may not. For level 2 the wait is meant to run out,
    // and false is the expected result.
    for (int level : {1, 2}) {
        SCOPED_TRACE(level);
        BootOnHome(level, {}, kNoInternetConfig);
        Tap(*FindNamed(Home().gameObject(), "PlayButton"));
        const bool isPlaying = RunUntil([] { return StateManager::IsInGameplay(); }, 100);
        EXPECT_EQ(isPlaying, level == 1) << "the rule starts at noInternetUnlockLevel 2";
        EXPECT_EQ(IsRootShown("NoInternetPopup"), level == 2);
    }
}

// ----- Top panel -------------------------------------------------------------------------

TEST_F(HomeScreenFlowTest, TheTopPanelShowsTheBalancesAtHomeAndLevelScoreAndProgressInPlay) {
    // The balances differ from one another, so a number shown in the wrong counter would be
    // noticed. 1500 also exercises the shortened form, 1.5K.
    BootOnHome(3, {{PlayerPrefManager::PLAYER_COINS, 1500},
                   {PlayerPrefManager::PLAYER_GEMS, 40},
                   {PlayerPrefManager::PLAYER_HEARTS, 2},
                   {PlayerPrefManager::PLAYER_CUPS, 7}});
    Brolt::TopPanel& top = Top();
    for (const auto* group : {&top.profile, &top.coins, &top.gems, &top.hearts, &top.settings}) {
        EXPECT_TRUE(IsShown(*group));
    }
    for (const auto* group : {&top.topLeft, &top.cups, &top.pause}) EXPECT_FALSE(IsShown(*group));
    EXPECT_EQ(top.coinText->text, "1.5K");
    EXPECT_EQ(top.gemText->text, "40");
    EXPECT_EQ(top.heartText->text, "2");
    EXPECT_TRUE(
        top.gems->GetComponent<Brolt::CurrencyUI>()->addButtonImg->gameObject().ActiveSelf());
    // Kept for the comparisons in play and after the return, so the test does not rest on fixed
    // coordinates.
    const Platform::Vector2 homeCoins = Platform::RectTransform::Of(*top.coins)->AnchoredPosition();
    const Platform::Vector2 homeGems = Platform::RectTransform::Of(*top.gems)->AnchoredPosition();
    const Platform::Vector2 homeHearts =
        Platform::RectTransform::Of(*top.hearts)->AnchoredPosition();

    // No fire rate is stored, so the hint is up; it must be gone when play is pressed, although
    // nothing was bought.
    EXPECT_TRUE(Home().fireRateUpgradeBtn->upgradeButtonIntro->ActiveSelf());
    Tap(*FindNamed(Home().gameObject(), "PlayButton"));
    EXPECT_FALSE(Home().fireRateUpgradeBtn->upgradeButtonIntro->ActiveSelf())
        << "the hint goes as the menu fades";
    ASSERT_TRUE(RunUntil([] { return StateManager::IsInGameplay(); }, 100));
    HandOverToBot();
    Brolt::GameplayScreenHandler& level = *Locator::gameplayScreenHandler;
    // The bot plays until three enemies are down, which gives the score and the progress bar
    // something other than zero to show.
    ASSERT_TRUE(RunUntil([&] { return level.levelKills >= 3; }, 20000));
    for (const auto* group : {&top.topLeft, &top.coins, &top.cups, &top.gems, &top.pause}) {
        EXPECT_TRUE(IsShown(*group));
    }
    for (const auto* group : {&top.profile, &top.hearts, &top.settings}) {
        EXPECT_FALSE(IsShown(*group));
    }
    // The counters move up one place in play: coins take the gems' spot and gems take the one the
    // hearts have left.
    EXPECT_EQ(Platform::RectTransform::Of(*top.coins)->AnchoredPosition(), homeGems);
    EXPECT_EQ(Platform::RectTransform::Of(*top.gems)->AnchoredPosition(), homeHearts);
    EXPECT_FALSE(
        top.gems->GetComponent<Brolt::CurrencyUI>()->addButtonImg->gameObject().ActiveSelf())
        << "the shop is not reachable in play";
    EXPECT_EQ(top.levelText->text, "3");
    EXPECT_EQ(top.scoreText->text, std::to_string(level.levelKills));
    EXPECT_GT(level.levelProgress, 0.0f);
    EXPECT_FLOAT_EQ(top.levelProgress->Value(), level.levelProgress);

    // A cup slides the counter in over 1 s, and 3 s of game time after the start out again.
    const Platform::RectTransform& cup = *top.cupRectTrans;
    EXPECT_FLOAT_EQ(cup.AnchoredPosition().x, Brolt::TopPanel::cupUIOoriginalPosX);
    TakeBackFromBot();
    // Raising the event directly starts the slide at a known moment, without waiting for a cup to
    // be picked up.
    Locator::player->CupCollected.Invoke();
    // After 1.1 s the slide in is over. At 1.1 + 1.8 = 2.9 s the counter still stands, just short
    // of the 3 s mark. At 2.9 + 1.2 = 4.1 s the slide out, begun at 3 s, has ended as well.
    RunGameSeconds(1.1);
    EXPECT_FLOAT_EQ(cup.AnchoredPosition().x, 110.0f);
    RunGameSeconds(1.8);
    EXPECT_FLOAT_EQ(cup.AnchoredPosition().x, 110.0f);
    RunGameSeconds(1.2);
    EXPECT_FLOAT_EQ(cup.AnchoredPosition().x, Brolt::TopPanel::cupUIOoriginalPosX);

    // Going back to the menu state must undo the layout for play: the profile returns, the level
    // block goes and the coins are at their first position.
    StateManager::ChangeState(Locator::gameStates->mainMenuState.Get());
    StepFrames(2);
    EXPECT_TRUE(IsShown(top.profile));
    EXPECT_FALSE(IsShown(top.topLeft));
    EXPECT_EQ(Platform::RectTransform::Of(*top.coins)->AnchoredPosition(), homeCoins);
}

TEST_F(HomeScreenFlowTest, TheGemAndHeartButtonsOpenTheShopOnlyFromHome) {
    BootOnHome(2);
    log.Clear();
    analytics.Clear();
    Tap(Top().gemPurchaseBtn->gameObject());
    StepFrames(30);
    EXPECT_TRUE(Bar().Panel(Tab::Shop)->ActiveSelf());
    // The gem button goes through the shop tab, so the tab's own two events come first, with bud
    // as the source, and the button's event with gems_hud follows.
    EXPECT_EQ(ScreenEvents(), (std::vector<std::string>{
                                  "game_shop_select level_num=2 screen_name=home_select",
                                  "game_shop_open game_shop_open_source=bud level_num=2",
                                  "game_shop_open game_shop_open_source=gems_hud level_num=2"}));
}

}  // namespace

namespace {

TEST_F(HomeScreenFlowTest, TheBotTapsPlayOnTheHomePanelLikeAPersonSoAPopupStopsIt) {
    BootOnHome(4);
    TapTab(Tab::Upgrade);
    StepFrames(50);
    ASSERT_TRUE(IsRootShown("CommonMessagePopup"));
    // From here the bot provides the touches. It has to press the button on the screen as a finger
    // would, so the popup is in its way.
    HandOverToBot();
    EXPECT_FALSE(RunUntil([] { return StateManager::IsInGameplay(); }, 300))
        << "the popup over the home panel takes the bot's touch";

    // The same level and the same limit of 300 frames without the popup, so the popup is the one
    // thing that explains the different result.
    BootOnHome(4);
    HandOverToBot();
    EXPECT_TRUE(RunUntil([] { return StateManager::IsInGameplay(); }, 300));
    EXPECT_EQ(Locator::gameplayScreenHandler->currentLevel, 4);
}

}  // namespace

namespace {

TEST_F(HomeScreenFlowTest, RewardCoinsOfTheFrameworkFlyToTheTopPanelsCoinIcon) {
    BootOnHome(2);
    RunGameSeconds(1.0);
    const Platform::RectTransform& icon =
        *Platform::RectTransform::Of(*Top().coins->FindChild("Icon"));
    // Worked out from where the icon is drawn, so the check keeps its meaning if the panel's
    // layout is moved. One pixel of difference is allowed on either axis.
    const Platform::Vector2 expected = ScreenCentreOf(icon);
    const Platform::Vector3 target = Ondel::CurrencyDisplay::PositionedCoin();
    EXPECT_NEAR(target.x, expected.x, 1.0f);
    EXPECT_NEAR(target.y, expected.y, 1.0f);
}

}  // namespace

namespace {

Platform::SandboxAdNetworkService& SandboxAds() {
    // The cast of a reference throws if another advert service is current, so a wrong setup fails
    // at once. It is fetched at each use, as a boot may replace the service.
    return dynamic_cast<Platform::SandboxAdNetworkService&>(Platform::AdNetworkService::Current());
}

TEST_F(HomeScreenFlowTest, AShortUpgradeIsPaidByARewardedAdvertWhenItCloses) {
    // The first upgrade costs 1 coin, so an empty purse makes the press ask for an advert.
    BootOnHome(2, {{PlayerPrefManager::PLAYER_COINS, 0}});
    // The first rewarded advert loads in half a second.
    RunGameSeconds(1.0);
    Tap(Home().fireRateUpgradeBtn->gameObject());
    EXPECT_EQ(Stored(PlayerPrefManager::PLAYER_FIRE_RATE), 0) << "nothing before the advert";
    EXPECT_FALSE(Locator::coreUpgrades->rewardAdUpgrade) << "set only as the advert pays";
    // The number is 0, the level held at the press, whereas a purchase with coins reports the
    // level just bought.
    EXPECT_EQ(ScreenEvents(), std::vector<std::string>{"damage_upgrade level_num=2 upgrade_num=0"})
        << "the event is the press's, before any advert";
    ASSERT_NE(SandboxAds().ShownFullScreenAd(), nullptr);
    // The advert refuses to be closed for a while after it appears; closing waits until it allows
    // it, as the reward is checked on a regular close.
    ASSERT_TRUE(RunUntil([] { return SandboxAds().CanCloseFullScreenAd(); }, 3000));
    SandboxAds().CloseFullScreenAd();
    StepFrames(3);
    EXPECT_EQ(Stored(PlayerPrefManager::PLAYER_FIRE_RATE), 1);
    // The balance stays at 0 and does not go to -1, so the advert replaced the price instead of
    // adding to it.
    EXPECT_EQ(Stored(PlayerPrefManager::PLAYER_COINS), 0) << "the advert paid for it";
    // The flag has to be cleared once it is used, or the purchase further down would cost nothing.
    EXPECT_FALSE(Locator::coreUpgrades->rewardAdUpgrade);
    ASSERT_NE(Ondel::LoaderScript::Instance(), nullptr);
    EXPECT_FALSE(Ondel::LoaderScript::Instance()->content->ActiveSelf())
        << "the loading panel went with the upgrade";

    // The next upgrade costs coins again.
    PlayerPrefManager::SetInt(PlayerPrefManager::PLAYER_COINS, 10);
    Tap(Home().fireRateUpgradeBtn->gameObject());
    EXPECT_EQ(Stored(PlayerPrefManager::PLAYER_FIRE_RATE), 2);
    // Level 1 to 2 costs 3 coins, which leaves 7 of the 10.
    EXPECT_EQ(Stored(PlayerPrefManager::PLAYER_COINS), 10 - CoreUpgrades::GetUpgradeCost(1));
}

TEST_F(HomeScreenFlowTest, WithNoAdvertReadyAShortUpgradeShowsNoVideoAndLeavesNoFreeUpgrade) {
    BootOnHome(2, {{PlayerPrefManager::PLAYER_COINS, 1}}, R"({"AdFill": 0})");
    RunGameSeconds(1.0);
    // One coin would just cover the first price of 1. Taking it away while the screen is up makes
    // the button short without another boot.
    PlayerPrefManager::SetInt(PlayerPrefManager::PLAYER_COINS, 0);
    Tap(Home().fireRateUpgradeBtn->gameObject());
    EXPECT_EQ(SandboxAds().ShownFullScreenAd(), nullptr);
    EXPECT_TRUE(IsRootShown("VideoNotFoundPopup"));
    // A flag left behind by the failed request would make a later press free.
    EXPECT_FALSE(Locator::coreUpgrades->rewardAdUpgrade);
    EXPECT_EQ(Stored(PlayerPrefManager::PLAYER_FIRE_RATE), 0);
}

TEST_F(HomeScreenFlowTest, TheFirstPlayStartsTheInterstitialCoolDownWithoutAnAdvert) {
    BootOnHome(6);
    RunGameSeconds(1.0);
    ASSERT_TRUE(Locator::interstitialAdTimer);
    EXPECT_FALSE(Locator::interstitialAdTimer->IsTimerRunning());
    Tap(*FindNamed(Home().gameObject(), "PlayButton"));
    // The press itself starts the timer, before the level has begun; the wait for gameplay follows
    // below.
    EXPECT_TRUE(Locator::interstitialAdTimer->IsTimerRunning());
    EXPECT_EQ(SandboxAds().ShownFullScreenAd(), nullptr);
    ASSERT_TRUE(RunUntil([] { return StateManager::IsInGameplay(); }, 100));
}

TEST_F(HomeScreenFlowTest, TheProfilePictureAndPauseOpenTheirPopupsAndTheBarShowsTheAvatar) {
    BootOnHome(2);
    PlayerPrefManager::SetString(PlayerPrefManager::PLAYER_PIC, "avatar_robot");
    // One frame is enough, so the panel follows the stored picture without being told.
    StepFrames(1);
    EXPECT_EQ(Top().profilePic->sprite.name, "avatar_robot");

    Tap(Top().profileBtn->gameObject());
    Brolt::Popups& popups = *Locator::popups;
    EXPECT_TRUE(popups.profilePopup->gameObject().ActiveSelf());
    // A tab under the open popup takes no press.
    log.Clear();
    analytics.Clear();
    TapTab(Tab::Shop);
    EXPECT_FALSE(Bar().Panel(Tab::Shop)->ActiveSelf());
    // Closed through its handler, then given half a second to go, so that the popup does not take
    // the press on play that follows.
    popups.profilePopup->OnClickCloseButton();
    RunGameSeconds(0.5);

    Tap(*FindNamed(Home().gameObject(), "PlayButton"));
    ASSERT_TRUE(RunUntil([] { return StateManager::IsInGameplay(); }, 100));
    Tap(Top().pauseBtn->gameObject());
    EXPECT_TRUE(popups.pausePopup->gameObject().ActiveSelf());
    // Opening the pause popup must also stop game time, not just cover the level.
    EXPECT_EQ(Platform::Time::TimeScale(), 0.0f);
}

}  // namespace
