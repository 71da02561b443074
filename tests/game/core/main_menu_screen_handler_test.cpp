/*
 * Drives the main menu through real state changes and checks what one entry leaves behind: stored
 * preferences, log lines, analytics lines, the active flags of the screens and the height of the
 * gameplay field. A test sets up preferences and loads the screens, then changes to the menu state
 * and reads the results. The tutorial preference splits the flow: with it set to 1 the menu stays,
 * without it the same entry goes straight on to gameplay. Logs grow through a whole test, so tests
 * that repeat a prompt compare counts taken before and after.
 */
#include "game/core/main_menu_screen_handler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/background_animation.h"
#include "game/core/dialog_box.h"
#include "game/core/game_over_state.h"
#include "game/core/game_states.h"
#include "game/core/gameplay_screen_handler.h"
#include "game/core/gameplay_state.h"
#include "game/core/main_menu_state.h"
#include "game/core/player_pref_manager.h"
#include "game/core/state_manager.h"
#include "game/screens/game_over_screen_handler.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted/scripted_input_source.h"
#include "platform/ui/canvas_group.h"
#include "support/analytics_events.h"
#include "support/case_name.h"
#include "support/main_menu_flow_fixture.h"

namespace Brolt {
namespace {

using Prefs = PlayerPrefManager;

class MainMenuTest : public Testing::MainMenuFlowTest {
protected:
    // Tests call this several times in a row and count on the entry work running again even when
    // the menu is already the current state.
    void EnterMenu() { StateManager::ChangeState(states->mainMenuState.Get()); }
    bool IsCurrent(IState* state) const { return StateManager::CurrentState() == state; }
    // The field rests at 30 behind the menu and at 1 during play, so this height tells the two
    // positions apart.
    float GameplayHeight() const { return gameplay->transform().Position().y; }
};

struct NameCase {
    const char* stored;
    const char* expected;
};

// The "Zed" row guards against an entry that overwrites a name the player already has.
TEST_F(MainMenuTest, EntryFillsInTheDefaultNameOnlyWhenThereIsNone) {
    const NameCase cases[] = {{"", "Player"}, {"Zed", "Zed"}};
    Prefs::SetInt(Prefs::TUTORIAL_SHOWN, 1);
    LoadScreens();
    for (const NameCase& c : cases) {
        Prefs::SetString(Prefs::PLAYER_NAME, c.stored);
        EnterMenu();
        EXPECT_EQ(Prefs::GetString(Prefs::PLAYER_NAME), c.expected)
            << "stored \"" << c.stored << "\"";
    }
}

TEST_F(MainMenuTest, EntryTurnsANeverPlayedLevelIntoLevelOne) {
    // Pairs of stored level and level after entry. 0 stands for never played and becomes 1, while
    // 1 and 7 must come through unchanged, so entry cannot reset progress.
    const int cases[][2] = {{0, 1}, {1, 1}, {7, 7}};
    Prefs::SetInt(Prefs::TUTORIAL_SHOWN, 1);
    LoadScreens();
    for (const auto& c : cases) {
        Prefs::SetInt(Prefs::CURRENT_LEVEL, c[0]);
        EnterMenu();
        EXPECT_EQ(Prefs::GetInt(Prefs::CURRENT_LEVEL), c[1]) << "stored " << c[0];
    }
}

TEST_F(MainMenuTest, ReturningPlayerStaysOnTheMenuOverTheRaisedField) {
    Testing::AnalyticsEventLog analytics;
    Prefs::SetInt(Prefs::TUTORIAL_SHOWN, 1);
    LoadScreens();
    // Raised beforehand so that the false value checked below can only come from the entry
    // clearing it.
    gameOver->revived = true;
    EnterMenu();
    EXPECT_TRUE(IsCurrent(states->mainMenuState.Get()));
    EXPECT_TRUE(menu->gameObject().ActiveSelf());
    EXPECT_TRUE(gameplay->gameObject().ActiveSelf()) << "the field stays visible behind the menu";
    EXPECT_FLOAT_EQ(GameplayHeight(), 30.0f);
    EXPECT_FALSE(gameOver->revived);
    // Comparing the whole list also fails if the event is sent twice. The user type is expected to
    // be present but empty.
    EXPECT_EQ(analytics.Lines("home_screen"),
              std::vector<std::string>{"home_screen_shown_after_loading_screen "
                                       "internet_status=online sign_in_state=guest user_type="});
}

// The tutorial preference is left unset here, which is what makes this a first run.
TEST_F(MainMenuTest, FirstRunEntryStartsLevelOneWithoutShowingTheMenu) {
    Testing::AnalyticsEventLog analytics;
    LoadScreens();
    gameplay->rateUsGameplayCompletionsCount = 3;  // due, but prompts wait for a returning player
    remote.values["update_popup"] = R"({"updateVersion":9.0,"forceUpdateVersion":9.0})";
    EnterMenu();

    const std::vector<std::string> lines = StateLines();
    // Must be an assert, because the lines below index the vector and would read past its end if a
    // change were missing.
    ASSERT_EQ(lines.size(), 2u);
    // The name after "from" is empty because no state was current before the menu.
    EXPECT_EQ(lines[0], "State change from  to " + states->mainMenuState->DisplayText());
    // No step runs between the entry and this check, so the change to gameplay has to happen
    // inside the menu's own entry.
    EXPECT_EQ(lines[1], "State change from " + states->mainMenuState->DisplayText() + " to " +
                            states->gameplayState->DisplayText());
    EXPECT_EQ(analytics.Lines("tutorial"),
              std::vector<std::string>{
                  "tutorial_home_screen_shown internet_status=online sign_in_state=guest"});
    EXPECT_TRUE(analytics.Lines("home_screen").empty());
    EXPECT_TRUE(MenuLines("rate-us").empty());
    EXPECT_TRUE(MenuLines("update prompt").empty());
    TakeLevelStartProblems();
    EXPECT_TRUE(IsCurrent(states->gameplayState.Get()));
    EXPECT_FALSE(menu->gameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(GameplayHeight(), 1.0f) << "moved into view at once";
    EXPECT_EQ(gameplay->currentLevel, 1);
    EXPECT_EQ(Prefs::GetString(Prefs::PLAYER_NAME), "Player");
}

TEST_F(MainMenuTest, EntryStopsTheSpeechBoxesOfTheLevel) {
    Prefs::SetInt(Prefs::TUTORIAL_SHOWN, 1);
    LoadScreens();
    gameplay->gameObject().SetActive(true);
    Step();
    backgroundAnimation->StartBackgroundAnimation();
    Step(450);
    // Makes sure there are boxes to remove; otherwise the empty list after the entry would prove
    // nothing.
    ASSERT_EQ(backgroundAnimation->GetActiveObjectsList().size(), 3u);

    EnterMenu();
    EXPECT_TRUE(backgroundAnimation->GetActiveObjectsList().empty());
    // As many steps as it took to fill the list with three boxes, so a routine that was still
    // running would have refilled it by now.
    Step(450);
    EXPECT_TRUE(backgroundAnimation->GetActiveObjectsList().empty()) << "the routine is stopped";
}

// One app version against one remote record. The flag follows the optional prompt alone, so a
// forced prompt leaves it false however often it appears.
struct UpdateCase {
    const char* appVersion;
    const char* record;
    int promptsInThreeEntries;
    bool isShownFlagAfter;
};

class MainMenuUpdatePromptTest : public MainMenuTest,
                                 public testing::WithParamInterface<UpdateCase> {};

// Versions compare as decimal numbers, and only a strictly lower app version prompts: 1.2 against
// 1.2 gives nothing, while "1.20" reads as 1.2 and so falls below 1.3. The forced version is
// enough by itself, as 1.2 with an optional 1.0 and a forced 1.3 prompts every time.
TEST_P(MainMenuUpdatePromptTest, PromptComesAsTheVersionsSay) {
    const UpdateCase& c = GetParam();
    Prefs::SetInt(Prefs::TUTORIAL_SHOWN, 1);
    device.versionName = c.appVersion;
    remote.values["update_popup"] = c.record;
    LoadScreens();
    // Three entries separate the outcomes: 3 prompts mean every entry, 1 means once per run, 0
    // means never.
    for (int entry = 0; entry < 3; ++entry) EnterMenu();
    EXPECT_EQ(static_cast<int>(MenuLines("update prompt").size()), c.promptsInThreeEntries);
    EXPECT_EQ(menu->isUpdatePopupShown, c.isShownFlagAfter);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Versions, MainMenuUpdatePromptTest, testing::Values(
    // Below the forced version: on every entry, and the flag stays down.
    UpdateCase{"1.2", R"({"updateVersion":1.0,"forceUpdateVersion":1.3})", 3, false},
    UpdateCase{"1.2", R"({"updateVersion":1.5,"forceUpdateVersion":1.3})", 3, false},
    // Below the optional version only: once per run.
    UpdateCase{"1.2", R"({"updateVersion":1.3,"forceUpdateVersion":1.0})", 1, true},
    UpdateCase{"1.2", R"({"updateVersion":1.2,"forceUpdateVersion":1.0})", 0, false},
    UpdateCase{"1.2", R"({"updateVersion":1.0,"forceUpdateVersion":1.0})", 0, false},
    UpdateCase{"1.20", R"({"updateVersion":1.3,"forceUpdateVersion":1.0})", 1, true},
    // Defaults (both 1.0) ask nothing of a 1.2 app.
    UpdateCase{"1.2", "", 0, false},
    // A version text that is not a plain number cannot be compared: no prompt.
    UpdateCase{"0.1.0", R"({"updateVersion":9.0,"forceUpdateVersion":9.0})", 0, false},
    UpdateCase{"", R"({"updateVersion":9.0,"forceUpdateVersion":9.0})", 0, false},
    UpdateCase{"1,2", R"({"updateVersion":9.0,"forceUpdateVersion":9.0})", 0, false}),
                         Testing::CaseNameFrom([](const UpdateCase& c) {
    // The version alone would not be unique, since several rows share "1.2"; the record tells them
    // apart.
    return std::string(c.appVersion) + " " + c.record;
}));
// clang-format on

TEST_F(MainMenuTest, UnreadableVersionIsReportedOncePerRun) {
    Prefs::SetInt(Prefs::TUTORIAL_SHOWN, 1);
    device.versionName = "0.1.0";
    LoadScreens();
    for (int entry = 0; entry < 3; ++entry) EnterMenu();
    EXPECT_EQ(MenuLines("app version \"0.1.0\" is not a plain number").size(), 1u);
}

// The value matters only when the text is a number; rejected rows carry a 0 that is not compared.
struct VersionCase {
    const char* text;
    bool isNumber;
    float value;
};

// Surrounding white space and one leading plus are accepted. Exponents, "inf" and "nan" are
// rejected although the C library's float parsing takes them, so swapping in a bare strtof would
// break these rows.
TEST(ParseVersionNumberTest, ReadsOnlyPlainDecimalNumbersWithAPoint) {
    const VersionCase cases[] = {
        {"1.2", true, 1.2f},  {"1.10", true, 1.1f}, {"2", true, 2.0f},     {" 1.3\n", true, 1.3f},
        {"+1.5", true, 1.5f}, {"0.1.0", false, 0},  {"", false, 0},        {"  ", false, 0},
        {"abc", false, 0},    {"1,2", false, 0},    {"1.2beta", false, 0}, {"1e3", false, 0},
        {"inf", false, 0},    {"nan", false, 0},    {"++1", false, 0},
    };
    for (const VersionCase& c : cases) {
        // A marker no row expects. On rejected text the output must keep it, which shows that a
        // failed parse leaves the caller's value alone.
        float value = -7.0f;
        EXPECT_EQ(ParseVersionNumber(c.text, value), c.isNumber) << "\"" << c.text << "\"";
        EXPECT_FLOAT_EQ(value, c.isNumber ? c.value : -7.0f) << "\"" << c.text << "\"";
    }
}

// The session limit of 3 is not what silences wins 4 to 6, because the stored session count has
// only reached 1 by then.
TEST_F(MainMenuTest, RateUsComesOnceRightAfterTheThirdWinOfTheRun) {
    Prefs::SetInt(Prefs::TUTORIAL_SHOWN, 1);
    remote.values["rate_us"] = R"({"rateUsGameplayCompletionInterval":3,"rateUsSessionLimit":3})";
    LoadScreens();
    std::vector<int> promptedAfterWin;
    for (int win = 1; win <= 6; ++win) {
        gameplay->rateUsGameplayCompletionsCount += 1;  // as a won level does
        const size_t before = MenuLines("rate-us prompt").size();
        EnterMenu();
        // With three wins counted, this second entry must not prompt again; the total of 1 below
        // would catch it.
        EnterMenu();  // the menu may be entered again before the next win
        if (MenuLines("rate-us prompt").size() > before) promptedAfterWin.push_back(win);
    }
    EXPECT_EQ(promptedAfterWin, std::vector<int>{3});
    EXPECT_EQ(MenuLines("rate-us prompt").size(), 1u);
    EXPECT_EQ(Prefs::GetInt(Prefs::RATE_US_SESSION_COUNT), 1);
}

// A prompt needs a stored count below the limit and then adds one to it: 2 prompts and becomes 3,
// while 3 and 5 stay as they are.
TEST_F(MainMenuTest, RateUsStopsAtTheSessionLimit) {
    const int storedSessions[][2] = {{1, 1}, {2, 1}, {3, 0}, {5, 0}};
    Prefs::SetInt(Prefs::TUTORIAL_SHOWN, 1);
    remote.values["rate_us"] = R"({"rateUsGameplayCompletionInterval":2,"rateUsSessionLimit":3})";
    LoadScreens();
    for (const auto& c : storedSessions) {
        Prefs::SetInt(Prefs::RATE_US_SESSION_COUNT, c[0]);
        // Put back to the interval for each row, so that only the stored session count decides the
        // outcome.
        gameplay->rateUsGameplayCompletionsCount = 2;
        const size_t before = MenuLines("rate-us prompt").size();
        EnterMenu();
        EXPECT_EQ(static_cast<int>(MenuLines("rate-us prompt").size() - before), c[1])
            << "stored sessions " << c[0];
        EXPECT_EQ(Prefs::GetInt(Prefs::RATE_US_SESSION_COUNT), c[0] + c[1]);
    }
}

TEST_F(MainMenuTest, PlayFadesTheMenuOutWhileTheFieldComesDownThenStartsTheLevel) {
    Prefs::SetInt(Prefs::TUTORIAL_SHOWN, 1);
    Prefs::SetInt(Prefs::CURRENT_LEVEL, 4);
    LoadScreens();
    EnterMenu();
    Step();
    const double pressed = Platform::Time::GameTime();
    menu->OnClickPlayButton();

    // Lands partway through the fade: the menu is still the current state, its alpha lies strictly
    // between 0 and 1, and the field has already left 30, so both movements overlap.
    Step(25);
    EXPECT_TRUE(IsCurrent(states->mainMenuState.Get()));
    EXPECT_GT(menu->mainMenuCanvasGroup->alpha, 0.0f);
    EXPECT_LT(menu->mainMenuCanvasGroup->alpha, 1.0f);
    EXPECT_LT(GameplayHeight(), 30.0f);

    // The step limit makes a fade that never ends fail the test instead of hanging it.
    ASSERT_TRUE(StepUntil([this] { return !IsCurrent(states->mainMenuState.Get()); }, 100));
    EXPECT_NEAR(Platform::Time::GameTime() - pressed, 0.5, 0.015);
    TakeLevelStartProblems();
    EXPECT_TRUE(IsCurrent(states->gameplayState.Get()));
    EXPECT_FALSE(menu->gameObject().ActiveSelf());
    // The fade lowers this alpha, so it has to be put back once the menu is off, or the next entry
    // would show an invisible menu.
    EXPECT_FLOAT_EQ(menu->mainMenuCanvasGroup->alpha, 1.0f) << "ready for the next entry";
    EXPECT_FLOAT_EQ(GameplayHeight(), 1.0f);
    EXPECT_EQ(gameplay->currentLevel, 4);
}

// Adds an input system fed by a scripted source, so that key presses reach the menu through the
// engine's normal stepping.
class MainMenuBackKeyTest : public MainMenuTest {
protected:
    void SetUp() override {
        MainMenuTest::SetUp();
        input = std::make_unique<Platform::InputSystem>(source);
        TheEngine().AddSystem(*input);
        Prefs::SetInt(Prefs::TUTORIAL_SHOWN, 1);
        LoadScreens();
    }
    void TearDown() override {
        // The engine is given a reference while this fixture keeps ownership, so the system has to
        // be taken out before it is destroyed. The check skips that when the engine is no longer
        // running.
        if (Platform::Engine::IsBooted()) TheEngine().RemoveSystem(*input);
        input.reset();
        MainMenuTest::TearDown();
    }
    // Returns only the popups caused by this one press, since the log still holds the earlier
    // ones.
    int QuitPopupsAfterBackKey() {
        const size_t before = MenuLines("quit popup").size();
        source.PressKey(Platform::KeyCode::Escape);
        Step(3);
        return static_cast<int>(MenuLines("quit popup").size() - before);
    }

    // Declared before the input system built on it, so that it is destroyed after it.
    Platform::ScriptedInputSource source;
    std::unique_ptr<Platform::InputSystem> input;
};

TEST_F(MainMenuBackKeyTest, BackKeyOpensTheQuitPopupOnlyWhileTheMenuIsShown) {
    EXPECT_EQ(QuitPopupsAfterBackKey(), 0) << "before the menu";
    EnterMenu();
    EXPECT_EQ(QuitPopupsAfterBackKey(), 1);
    // A second press logs another popup, so the first one does not use up the key.
    EXPECT_EQ(QuitPopupsAfterBackKey(), 1);
    StateManager::ChangeState(states->gameOverState.Get());
    EXPECT_EQ(QuitPopupsAfterBackKey(), 0) << "menu switched off";
}

}  // namespace
}  // namespace Brolt
