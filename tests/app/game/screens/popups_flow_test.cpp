/*
 * Plays the popups inside a booted game: each test first enters the main menu or a level, because
 * the accessors dereference Locator::popups and the handles it holds. A popup is opened by
 * switching its game object on, then closed by a simulated tap at its button's place on the
 * screen, so layout, input and the button's handler all take part. The outcome is read from state
 * that popups share with the rest of the game: the time scale and fixed step, the static pause
 * flag, the stored preferences and the logged state changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scenes/popups_builder.h"
#include "game/core/game_states.h"
#include "game/core/gameplay_screen_handler.h"
#include "game/core/locator.h"
#include "game/core/main_menu_screen_handler.h"
#include "game/core/player_pref_manager.h"
#include "game/entities/ammo.h"
#include "game/entities/ammo_spawner.h"
#include "game/entities/normal_player.h"
#include "game/screens/bottom_panel.h"
#include "game/screens/cheat_console.h"
#include "game/screens/emoji_shooter_shop.h"
#include "game/screens/general_popup.h"
#include "game/screens/pause_popup.h"
#include "game/screens/popups.h"
#include "game/screens/profile_popup.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/scripted/scripted_input_source.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/level_flow_fixture.h"

// The game scene's popups in the whole game: the pause popup over a running level, the profile
// popup and the message popup, pressed through their own buttons.
namespace Brolt {
namespace {

using Prefs = PlayerPrefManager;

class PopupsFlowTest : public Testing::LevelFlowTest {
protected:
    static Popups& Registry() { return *Locator::popups; }
    static PausePopup& Pause() { return *Registry().pausePopup; }
    static ProfilePopup& Profile() { return *Registry().profilePopup; }
    static GeneralPopup& Message() { return *Registry().generalPopup; }

    // Aims at the centre of the button's rect at the time of the call, so the popup must already
    // be open and laid out. A failed ASSERT returns from this helper alone; the calling test
    // carries on and fails at its own checks.
    void Press(const Platform::Handle<Platform::Button>& button) {
        ASSERT_TRUE(button);
        Pointer()->Tap(ScreenCentreOf(*button->gameObject().GetComponent<Platform::RectTransform>()));
        StepFrames(3);
    }

    // Counts everything in flight, whenever it was fired, so tests compare two readings instead of
    // expecting a fixed number.
    static size_t FlyingAmmo() { return Locator::ammoSpawner->GetActiveObjectsList().size(); }
    // A point of the field above the shooter, clear of the popup's buttons.
    Platform::Vector2 FieldPoint() const {
        Platform::Vector3 at = Shooter().transform().Position();
        at.y += 10.0f;
        at.x += 12.0f;
        return ScreenPointOf(at);
    }
};

TEST_F(PopupsFlowTest, TheRegistryReachesTheScenesPopupsAllSwitchedOff) {
    EnterMainMenu();
    ASSERT_TRUE(Locator::popups);
    EXPECT_TRUE(Registry().leaderboardCanvas);
    EXPECT_TRUE(Registry().leaderboardCanvas == Level().leaderboardCanvas);
    // The shooter collection is the home screen's tab panel.
    EXPECT_TRUE(Registry().emojiShooterShop ==
                Locator::mainMenuScreenHandler->GetBottomPanel()->upgradePanel);
    // The common Behaviour base lets one loop check four popup types. The null check is an ASSERT
    // because the next line dereferences the pointer.
    for (Platform::Behaviour* popup : std::vector<Platform::Behaviour*>{
             Registry().pausePopup.Get(), Registry().profilePopup.Get(),
             Registry().generalPopup.Get(), Registry().cheatConsole.Get()}) {
        ASSERT_NE(popup, nullptr);
        EXPECT_FALSE(popup->gameObject().ActiveSelf()) << popup->gameObject().Name();
    }
}

TEST_F(PopupsFlowTest, PauseStopsTimeAndTheShooterUntilResume) {
    EnterLevel(1);
    StepGameSeconds(1.0);
    Pause().gameObject().SetActive(true);
    EXPECT_EQ(Platform::Time::TimeScale(), 0.0f);
    EXPECT_EQ(Platform::Time::FixedDeltaTime(), 0.0f);
    EXPECT_TRUE(NormalPlayer::isPlayerPaused);

    // A finger on the field neither fires nor moves the shooter.
    const size_t ammoBefore = FlyingAmmo();
    const Platform::Vector3 shooterBefore = Shooter().transform().Position();
    // The three readings are taken after the pause began. The 32 frames that follow, 30 with the
    // finger down and 2 after it lifts, must leave them exactly equal: frames still run, but a
    // time scale of zero adds no game time.
    const double gameTimeBefore = GameNow();
    Pointer()->Press(FieldPoint());
    StepFrames(30);
    Pointer()->Release(FieldPoint());
    StepFrames(2);
    EXPECT_EQ(FlyingAmmo(), ammoBefore);
    EXPECT_EQ(Shooter().transform().Position(), shooterBefore);
    EXPECT_EQ(GameNow(), gameTimeBefore);

    // The button has to respond while the time scale is still zero, so its handling can't depend
    // on game time passing.
    Press(Pause().resumeBtn);
    EXPECT_FALSE(Pause().gameObject().ActiveSelf());
    EXPECT_EQ(Platform::Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Platform::Time::FixedDeltaTime(), 0.02f);
    EXPECT_FALSE(NormalPlayer::isPlayerPaused);
    EXPECT_TRUE(IsInGameplay());

    // Play goes on: the same finger now fires.
    Pointer()->Press(FieldPoint());
    // The count is read with the finger still down, and is compared with the one taken during the
    // pause.
    StepFrames(3);
    EXPECT_GT(FlyingAmmo(), ammoBefore);
    Pointer()->Release(FieldPoint());
}

TEST_F(PopupsFlowTest, HomeAbandonsTheLevelForTheMenuKeepingTheLevelNumber) {
    EnterLevel(3);
    StepGameSeconds(2.0);
    // Set by hand so that the zero expected after leaving proves a reset; without it the count
    // might never have left zero.
    Level().cumulativeLevelKills = 4;
    Pause().gameObject().SetActive(true);
    StepFrames(5);
    // Entering the level has logged state changes already, so only the growth counts: exactly one
    // more line means the game went straight from gameplay to the menu.
    const size_t changesBefore = StateChangeLines().size();

    Press(Pause().homeBtn);
    StepFrames(100);
    EXPECT_TRUE(IsOnMainMenu());
    ASSERT_EQ(StateChangeLines().size(), changesBefore + 1) << "no game over on the way";
    EXPECT_EQ(StateChangeLines().back(),
              "State change from GameplayState (Brolt.GameplayState) to "
              "MainMenuState (Brolt.MainMenuState)");
    // The level was entered as number 3 and left unfinished, so the stored number must neither
    // advance nor fall back.
    EXPECT_EQ(Prefs::GetInt(Prefs::CURRENT_LEVEL), 3);
    EXPECT_FALSE(Level().levelCompleted);
    EXPECT_EQ(Level().cumulativeLevelKills, 0);
    EXPECT_TRUE(ActiveBalls().empty());
    EXPECT_FALSE(IsHudOn());
    EXPECT_FALSE(Pause().gameObject().ActiveSelf());
    // Leaving through the home button has to undo the pause as resuming does, or the menu would
    // run with time stopped.
    EXPECT_EQ(Platform::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(NormalPlayer::isPlayerPaused);
}

TEST_F(PopupsFlowTest, ProfileCloseWithTheNameClearedStoresTheDefaultName) {
    EnterMainMenu();
    // Stored before the popup opens, since the field is expected to show it. The name differs from
    // the default, so finding "Player" at the end proves that closing wrote it.
    Prefs::SetString(Prefs::PLAYER_NAME, "Zed");
    Profile().gameObject().SetActive(true);
    StepFrames(40);
    Platform::InputField& field = *Profile().playerNameINputField;
    EXPECT_EQ(field.GetText(), "Zed");
    field.SetText("");
    Press(Profile().closeButton);
    StepFrames(20);
    EXPECT_EQ(Prefs::GetString(Prefs::PLAYER_NAME), "Player");
    EXPECT_FALSE(Profile().gameObject().ActiveSelf());
}

TEST_F(PopupsFlowTest, AVeryLongStoredNameIsCutToTheFieldAndClippedByIt) {
    EnterMainMenu();
    Prefs::SetString(Prefs::PLAYER_NAME, std::string(200, 'W'));
    Profile().gameObject().SetActive(true);
    StepFrames(40);
    Platform::InputField& field = *Profile().playerNameINputField;
    EXPECT_LT(field.GetText().size(), 20u);
    // Builds a run of W as long as the field's text: what was kept must be an unaltered piece of
    // the 200-letter name, with no ellipsis or other mark added.
    EXPECT_EQ(field.GetText(), std::string(field.GetText().size(), 'W'));
    Platform::Text& label = *field.textComponent;
    EXPECT_EQ(label.text, field.GetText());
    // One line, drawn inside a mask within the field.
    EXPECT_FALSE(label.wrapping);
    EXPECT_NE(label.gameObject().GetComponentInParent<Platform::RectMask2D>(), nullptr);
}

TEST_F(PopupsFlowTest, NoInternetEnlargesTheMessageAndItsCloseButtonRestoresIt) {
    EnterMainMenu();
    Platform::RectTransform& panel = *Message().popupParent;
    const Platform::Vector2 size = panel.SizeDelta();
    // If the panel already had this height, the enlargement checked below would prove nothing.
    ASSERT_NE(size.y, 800.0f);
    Message().gameObject().SetActive(true);
    Message().ShowPopup(PopupType::NoInternet);
    // Only the height changes; the width stays as it was. The size saved above is a copy, so it
    // still holds the old values for the check after closing.
    EXPECT_EQ(panel.SizeDelta(), Platform::Vector2(size.x, 800.0f));
    StepFrames(2);
    Press(Message().closeButton);
    EXPECT_EQ(panel.SizeDelta(), size);
    EXPECT_FALSE(Message().gameObject().ActiveSelf());
}

}  // namespace
}  // namespace Brolt
