/*
 * Opens the cheat console from the home panel, works its controls and then checks the effect where
 * it matters: in the stored balances, in the stored level, on the shooter's health and in what
 * killed balls drop. OpenConsoleFromHome is the common start; it sets the static isAvailable
 * before it enters the menu. The console's switches are static members too, so a test sets them on
 * the home screen and then enters a level that plays by them. The last test opens the advert
 * network's inspector from the console and tries to open it twice.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

#include "app/scenes/home_screen_builder.h"
#include "framework/services/profile/game_user_profile.h"
#include "game/core/gameplay_screen_handler.h"
#include "game/core/locator.h"
#include "game/core/main_menu_screen_handler.h"
#include "game/core/player_pref_manager.h"
#include "game/entities/currency.h"
#include "game/entities/currency_spawner.h"
#include "game/entities/enemy.h"
#include "game/entities/normal_player.h"
#include "game/screens/bottom_panel.h"
#include "game/screens/cheat_console.h"
#include "game/screens/home_panel.h"
#include "game/screens/popups.h"
#include "platform/core/game_object.h"
#include "platform/input/scripted/scripted_input_source.h"
#include "platform/services/sandbox/sandbox_ad_network_service.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/case_name.h"
#include "support/level_flow_fixture.h"

// The developer's cheat console in the whole game: reached from the home panel only in a run
// with cheats on, and its switches as the shooter and the balls read them.
namespace Brolt {
namespace {

using Prefs = PlayerPrefManager;
using Testing::CaseName;

// The reference cast throws std::bad_cast if another network service is current, so a wrongly
// booted game fails here and not in a later check.
Platform::SandboxAdNetworkService& SandboxAds() {
    return dynamic_cast<Platform::SandboxAdNetworkService&>(Platform::AdNetworkService::Current());
}

// A descendant of `object` (itself included) named `name`, active or not.
Platform::GameObject* FindNamed(Platform::GameObject& object, const std::string& name) {
    // The object itself is checked before its children, and each child's whole subtree before the
    // next child. If a name occurs twice, the first one in that order wins.
    if (object.Name() == name) return &object;
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        if (Platform::GameObject* found = FindNamed(object.Child(i), name)) return found;
    }
    return nullptr;
}

// Shared steps for the console tests: finding objects by name, tapping them, opening the console
// and sampling drops.
class CheatConsoleFlowTest : public Testing::LevelFlowTest {
protected:
    static CheatConsole& Console() { return *Locator::popups->cheatConsole; }
    static HomePanel& Home() {
        return *Locator::mainMenuScreenHandler->GetBottomPanel()->GetHomePanel();
    }
    static Platform::GameObject& Named(Platform::GameObject& under, const std::string& name) {
        Platform::GameObject* found = FindNamed(under, name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // Goes through the pointer at the object's centre, so the tap also depends on the object being
    // where a player could reach it.
    void Tap(Platform::GameObject& object) {
        Pointer()->Tap(ScreenCentreOf(*Platform::RectTransform::Of(object)));
        StepFrames(3);
    }
    /// The console open over the home screen, as a run with cheats on shows it.
    void OpenConsoleFromHome() {
        // The home panel decides whether to show its cheat container when it is enabled. Setting
        // this after EnterMainMenu would leave the button hidden and the tap below without a
        // target.
        CheatConsole::isAvailable = true;
        EnterMainMenu();
        StepFrames(60);
        Tap(Named(Home().gameObject(), App::HomeScreenNames::kCheatButton));
        ASSERT_TRUE(Console().gameObject().ActiveInHierarchy());
    }

    // Lists the power-ups now active, leaving out coins and other plain pick-ups.
    static std::vector<CurrencyType> LyingPowerUps() {
        std::vector<CurrencyType> types;
        for (Currency* pickup : Locator::currencySpawner->GetActiveObjectsList()) {
            // Compares by position in the enum: ghostpower and whatever has a higher value counts
            // as a power-up. A plain currency added after ghostpower would be picked up here too.
            if (static_cast<int>(pickup->GetCurrencyType()) >=
                static_cast<int>(CurrencyType::ghostpower)) {
                types.push_back(pickup->GetCurrencyType());
            }
        }
        return types;
    }
    /// Kills one power-up ball above the shooter and gives back the power-ups it left.
    std::vector<CurrencyType> KillAPowerUpBall() {
        // Pick-ups from earlier balls are switched off first, so the list returned at the end
        // holds this ball's drop and can be compared for an exact match.
        for (Currency* pickup : Locator::currencySpawner->GetActiveObjectsList()) {
            pickup->gameObject().SetActive(false);
        }
        Enemy& ball = LaunchBallAt(EnemyType::PowerUp, 0, 1, {0.0f, 10.0f, 0.0f});
        Kill(ball);
        StepFrames(2);
        return LyingPowerUps();
    }
};

TEST_F(CheatConsoleFlowTest, TheButtonsContainerStaysHiddenUnlessCheatsAreOnForTheRun) {
    EnterMainMenu();
    StepFrames(5);
    // Kept as a reference through the whole test, so the last check looks at the same container
    // after the panel has been enabled again.
    Platform::GameObject& container = Named(Home().gameObject(), App::HomeScreenNames::kCheatContainer);
    EXPECT_FALSE(container.ActiveSelf());
    // Even a press that reaches it opens nothing.
    Home().OnClickCheatButton();
    EXPECT_FALSE(Console().gameObject().ActiveSelf());

    CheatConsole::isAvailable = true;
    // Changing the flag does nothing to a panel that is already enabled. Switching the panel off
    // and on makes it read the flag again.
    Home().gameObject().SetActive(false);
    Home().gameObject().SetActive(true);
    EXPECT_TRUE(container.ActiveSelf());
}

TEST_F(CheatConsoleFlowTest, TheHomeButtonOpensTheConsoleAndItsBackButtonClosesIt) {
    OpenConsoleFromHome();
    Tap(Named(Console().gameObject(), "buttonClose"));
    EXPECT_FALSE(Console().gameObject().ActiveSelf());
}

// One console button and the stored balance it raises. The key is held by address, so the row can
// be built during static initialisation and the string is read only when the test runs.
struct GrantCase {
    const char* name;
    const char* button;
    const std::string* key;
    int amount;
};

class CheatGrantTest : public CheatConsoleFlowTest, public testing::WithParamInterface<GrantCase> {};

TEST_P(CheatGrantTest, EachButtonAddsItsAmountToTheStoredBalance) {
    const GrantCase& row = GetParam();
    OpenConsoleFromHome();
    // A start other than zero tells adding from overwriting: for coins the result must be 1000007,
    // not 1000000.
    Prefs::SetInt(*row.key, 7);
    Tap(Named(Console().gameObject(), row.button));
    EXPECT_EQ(Prefs::GetInt(*row.key), 7 + row.amount);
    // Compares addresses, which is enough to recognise the coin row. Coins are the balance whose
    // profile copy is checked here.
    if (row.key == &Prefs::PLAYER_COINS) {
        EXPECT_EQ(Ondel::GameUserProfile::Coins(), 7 + row.amount) << "the profile's copy";
    }
    // A balance at the top stays there instead of wrapping.
    Prefs::SetInt(*row.key, std::numeric_limits<int>::max() - 1);
    // One below the largest int, even the smallest amount of 10 would overflow, so the button has
    // to clamp the sum.
    Tap(Named(Console().gameObject(), row.button));
    EXPECT_EQ(Prefs::GetInt(*row.key), std::numeric_limits<int>::max());
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, CheatGrantTest,
    testing::Values(GrantCase{"Coins", "AddCoins", &Prefs::PLAYER_COINS, 1000000},
                    GrantCase{"Cups", "AddCups", &Prefs::PLAYER_CUPS, 10},
                    GrantCase{"Gems", "AddGems", &Prefs::PLAYER_GEMS, 100},
                    GrantCase{"Hearts", "AddHearts", &Prefs::PLAYER_HEARTS, 10}),
    CaseName());

// A text for the level field and the level expected afterwards. A row that expects 3 is one whose
// text must be ignored.
struct LevelInputCase {
    const char* name;
    const char* typed;
    int storedLevel;  // what CURRENT_LEVEL holds after, from 3
};

class CheatLevelInputTest : public CheatConsoleFlowTest,
                            public testing::WithParamInterface<LevelInputCase> {};

TEST_P(CheatLevelInputTest, AWholeNumberBecomesTheStoredLevelAndAnythingElseIsIgnored) {
    const LevelInputCase& row = GetParam();
    OpenConsoleFromHome();
    Prefs::SetInt(Prefs::CURRENT_LEVEL, 3);
    // The console's static number and the stored level start out equal, so ignored text has to
    // leave both of them at 3.
    CheatConsole::levelNum = 3;
    // The handler gets the raw text directly, so blanks, signs and letters reach the parser
    // without depending on what the field itself would accept.
    Console().OnLevelNumInputFieldValueChanged(row.typed);
    // Expected in every row, so the switch is on even where the text is ignored and the level
    // stays at 3.
    EXPECT_TRUE(CheatConsole::levelCheat);
    EXPECT_EQ(CheatConsole::levelNum, row.storedLevel);
    EXPECT_EQ(Prefs::GetInt(Prefs::CURRENT_LEVEL), row.storedLevel);
}

// The text has to be a whole number from end to end, with blanks around it and a plus sign
// allowed. "9x" is therefore not read as 9 nor "4.5" as 4, and 99999999999, which does not fit a
// 32-bit int, is ignored and not clamped.
INSTANTIATE_TEST_SUITE_P(
    Texts, CheatLevelInputTest,
    testing::Values(LevelInputCase{"Whole", "12", 12}, LevelInputCase{"Blanks", " 25 ", 25},
                    LevelInputCase{"Plus", "+8", 8}, LevelInputCase{"Letters", "abc", 3},
                    LevelInputCase{"Decimal", "4.5", 3}, LevelInputCase{"Trailing", "9x", 3},
                    LevelInputCase{"Empty", "", 3},
                    LevelInputCase{"TooLarge", "99999999999", 3}),
    CaseName());

TEST_F(CheatConsoleFlowTest, TypingInTheLevelFieldStoresTheLevelThatPlayStarts) {
    OpenConsoleFromHome();
    Platform::InputField& field = *Console().levelNum_InputField;
    // The tap comes first to give the field the focus, since the typed characters go to the input
    // source and not to a particular field.
    Tap(field.gameObject());
    Pointer()->Type("17");
    StepFrames(2);
    EXPECT_EQ(Prefs::GetInt(Prefs::CURRENT_LEVEL), 17);
}

TEST_F(CheatConsoleFlowTest, HealthModeGivesTenHitPointsAndTheBarOneHitKillGivesOne) {
    OpenConsoleFromHome();
    Platform::GameObject& toggle = Named(Console().gameObject(), "HealthModeToggle");
    // The label names the mode in force, not the one a tap would switch to, so it starts at one
    // hit.
    EXPECT_EQ(Console().healthModeText->text, "ONE HIT KILL");
    Tap(toggle);
    EXPECT_TRUE(CheatConsole::healthMode);
    EXPECT_EQ(Console().healthModeText->text, "HEALTH MODE");

    EnterLevel(2);
    StepFrames(2);
    EXPECT_EQ(Shooter().health, 10);
    EXPECT_EQ(Shooter().currentHealth, 10);
    ASSERT_NE(Shooter().healthSlider, nullptr);
    EXPECT_TRUE(Shooter().healthSlider->gameObject().ActiveInHierarchy());
    EXPECT_FLOAT_EQ(Shooter().healthSlider->FillAmount(), 1.0f);
    // Each DieNow costs one of the ten points. After nine of them one is left and the bar stands
    // at 1/10, so the game must go on; the tenth hit below ends it.
    for (int hit = 1; hit <= 9; ++hit) DieNow();
    StepFrames(2);
    EXPECT_EQ(Shooter().currentHealth, 1);
    EXPECT_FLOAT_EQ(Shooter().healthSlider->FillAmount(), 0.1f);
    EXPECT_TRUE(IsInGameplay()) << "nine hits of ten";
    DieNow();
    ASSERT_TRUE(StepUntil([this] { return IsOnGameOver(); }, 600));

    // Back to one hit: the next level's shooter has no bar.
    Console().OnClickHealthModeToggleButton();
    EXPECT_EQ(Console().healthModeText->text, "ONE HIT KILL");
    EnterLevel(2);
    StepFrames(2);
    EXPECT_EQ(Shooter().health, 1);
    // The bar's object still exists in one-hit mode and is merely inactive, which is why it can be
    // asked here.
    EXPECT_FALSE(Shooter().healthSlider->gameObject().ActiveInHierarchy());
    DieNow();
    ASSERT_TRUE(StepUntil([this] { return IsOnGameOver(); }, 600));
}

// A power-up button of the console and the drop it must force.
struct DropCase {
    const char* name;
    const char* button;
    CurrencyType dropped;
};

class CheatDropTest : public CheatConsoleFlowTest, public testing::WithParamInterface<DropCase> {};

TEST_P(CheatDropTest, APowerUpBallDropsTheForcedType) {
    const DropCase& row = GetParam();
    OpenConsoleFromHome();
    Tap(Named(Console().gameObject(), row.button));
    EXPECT_TRUE(CheatConsole::currenyCheat);
    EnterLevel(2);
    StepFrames(2);
    // Six balls in a row, because a single match could also come from an ordinary random drop.
    for (int ball = 0; ball < 6; ++ball) {
        // Equality with a one-element list demands one power-up per ball as well as the right
        // type.
        EXPECT_EQ(KillAPowerUpBall(), std::vector<CurrencyType>{row.dropped}) << ball;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, CheatDropTest,
    testing::Values(DropCase{"Ghost", "GhostPowerUp", CurrencyType::ghostpower},
                    DropCase{"Freeze", "FreezePowerUp", CurrencyType::freezepower},
                    DropCase{"CoinBlast", "CoinBlastPowerUp", CurrencyType::coinblastpower}),
    CaseName());

TEST_F(CheatConsoleFlowTest, RandomDropsAgainGiveGhostOrFreezeButNeverCoinBlast) {
    OpenConsoleFromHome();
    // Coin blast is forced first because random drops never give it. If the second button failed
    // to lift the force, the set below would show it.
    Tap(Named(Console().gameObject(), "CoinBlastPowerUp"));
    Tap(Named(Console().gameObject(), "AllPowerUp"));
    EXPECT_FALSE(CheatConsole::currenyCheat);
    EnterLevel(2);
    StepFrames(2);
    std::set<CurrencyType> seen;
    for (int ball = 0; ball < 30; ++ball) {
        const std::vector<CurrencyType> dropped = KillAPowerUpBall();
        // Needed before front(), which is undefined on an empty vector.
        ASSERT_EQ(dropped.size(), 1u);
        seen.insert(dropped.front());
    }
    // Both types must have turned up within the 30 balls, and a single coin blast would make the
    // sets differ.
    EXPECT_EQ(seen, (std::set<CurrencyType>{CurrencyType::ghostpower, CurrencyType::freezepower}));
}

TEST_F(CheatConsoleFlowTest, TheAdInspectorListsTheSandboxNetworkAndClosesWithItsButton) {
    OpenConsoleFromHome();
    Tap(Named(Console().gameObject(), "AdInspector"));
    // Null when no inspector is open, which is also how the end of the test recognises that it has
    // closed.
    Platform::GameObject* inspector = SandboxAds().ShownInspector();
    ASSERT_NE(inspector, nullptr);
    const std::string text = SandboxAds().InspectorText();
    EXPECT_NE(text.find("Initialized: yes"), std::string::npos) << text;
    // These are the sandbox network's values for a run that sets nothing else: adverts are always
    // filled, and a rewarded one pays after 10 s.
    EXPECT_NE(text.find("Fill: 1.00"), std::string::npos) << text;
    EXPECT_NE(text.find("Rewarded reward after: 10.00 s"), std::string::npos) << text;
    Platform::Text* body = FindNamed(*inspector, "Body")->GetComponent<Platform::Text>();
    ASSERT_NE(body, nullptr);
    // Compares the text on the screen with the text the service reports, so the checks above hold
    // for what the player sees.
    EXPECT_EQ(body->text, text);

    // A second open while it shows is refused, and the console logs the reason.
    log.Clear();
    // The log has just been emptied, so a matching line can only come from this second attempt.
    // The handler is called directly because the inspector is open over the console.
    Console().OnClickAdInspector();
    StepFrames(2);
    bool isLogged = false;
    for (const Platform::LogRecord& record : log.Records()) {
        if (record.message ==
            "CheatConsole => AdInspector Error Msg: The ad inspector is already open.") {
            isLogged = true;
        }
    }
    EXPECT_TRUE(isLogged);
    log.Clear();  // the refusal is an error line, on purpose

    Tap(Named(*inspector, "CloseButton"));
    EXPECT_EQ(SandboxAds().ShownInspector(), nullptr);
    EXPECT_TRUE(Console().gameObject().ActiveSelf()) << "back on the console";
}

}  // namespace
}  // namespace Brolt
