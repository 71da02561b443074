/*
 * Opens the settings screen through the UI controller and checks what its buttons do to the stored
 * preferences, pictures, bus events, analytics, music, popups and web pages. BuildTestSettings
 * wires a bare screen by hand, and the fixture loads it into the shared framework scene with fakes
 * for sign-in, device, database and preferences. A typical test signs in if it needs a user, calls
 * Open, taps and compares logs. Button taps count only after the screen's listeners have attached,
 * which is why Open waits, and taps must be spaced past the debounce, which Tap takes care of.
 */
#include "framework/screens/settings_screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/app/background_music.h"
#include "framework/base/common_game_bus.h"
#include "framework/base/constants.h"
#include "framework/screens/delete_account_button.h"
#include "framework/screens/screens_test_kit.h"
#include "framework/services/prefs.h"
#include "framework/services/profile/game_user_profile.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/run_state.h"
#include "platform/core/time.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"
#include "support/analytics_events.h"
#include "support/audio_fixture.h"
#include "support/fake_cloud_database.h"
#include "support/fake_device_services.h"
#include "support/fake_sign_in_services.h"

namespace {

using Ondel::Prefs;
using Ondel::SettingsScreen;
using Platform::Sprite;
using Testing::AddTestButton;

constexpr int kShowFrames = 30;    // past the 0.25 s before the listeners attach
constexpr int kTapGapFrames = 30;  // past the tap debounce

Platform::Image& AddTestImage(Platform::GameObject& parent, const char* name) {
    return Platform::AddUIChild(parent, name).gameObject().AddComponent<Platform::Image>();
}

// Used as the template's builder, so it has to leave the screen fully wired. A button or sprite
// added to the screen needs a line here before a test can use it.
void BuildTestSettings(Platform::GameObject& root) {
    Testing::BuildTestPopup<SettingsScreen>(root);
    auto& screen = *root.GetComponent<SettingsScreen>();
    // The height of 500 differs from both 870 and 1160, so a test that sees either value knows
    // that the screen set it. The width of 920 is expected to stay.
    screen.content->SetSizeDelta({920.0f, 500.0f});
    Platform::GameObject& panel = screen.content->gameObject();
    screen.closeButton = AddTestButton(panel, "close");
    screen.soundToggleButton = AddTestButton(panel, "sound");
    screen.musicToggleButton = AddTestButton(panel, "music");
    screen.vibrationToggleButton = AddTestButton(panel, "vibration");
    screen.notificationButton = AddTestButton(panel, "notification");
    screen.selectLanguageButton = AddTestButton(panel, "language");
    screen.supportButton = AddTestButton(panel, "support");
    screen.privacyPolicyButton = AddTestButton(panel, "privacy");
    screen.termNServicesButton = AddTestButton(panel, "terms");
    screen.restoreButton = AddTestButton(panel, "restore");
    screen.versionTextButton = AddTestButton(panel, "version");
    screen.btnDebug = AddTestButton(panel, "debug");
    screen.soundToggleImg = AddTestImage(panel, "soundImg");
    screen.musicToggleImg = AddTestImage(panel, "musicImg");
    screen.vibrationToggleImg = AddTestImage(panel, "vibrationImg");
    screen.notificationImg = AddTestImage(panel, "notificationImg");
    screen.txtVersion =
        Platform::AddUIChild(panel, "txtVersion").gameObject().AddComponent<Platform::Text>();
    Platform::GameObject& deleteObject = Platform::AddUIChild(panel, "delete").gameObject();
    auto& deleteButton = deleteObject.AddComponent<Ondel::DeleteAccountButton>();
    // The component and its button share one object, so deactivating that object hides both
    // together.
    deleteButton.btn = deleteObject.AddComponent<Platform::Button>();
    screen.deleteAccButton = deleteButton;
    // Each state has a sprite of its own name, so the switch test can tell on from off and one
    // switch's picture from another's.
    screen.spSoundOn = Sprite::Circle("soundOn");
    screen.spSoundOff = Sprite::Circle("soundOff");
    screen.spMusicOn = Sprite::Circle("musicOn");
    screen.spMusicOff = Sprite::Circle("musicOff");
    screen.spVibrationOn = Sprite::Circle("vibrationOn");
    screen.spVibrationOff = Sprite::Circle("vibrationOff");
    screen.spNotificationOn = Sprite::Circle("notificationOn");
    screen.spNotificationOff = Sprite::Circle("notificationOff");
}

// The settings screen opened through the controller, over the sign-in layers with their fakes
// and the background music on a silent channel.
class SettingsScreenTest : public Testing::AudioTest {
protected:
    void SetUp() override {
        // Comes before the base set-up and the scene load, so the reset cannot touch what those
        // create.
        Platform::RunState::ResetAll();
        AudioTest::SetUp();
        LoadTestScene([this](Platform::Scene& scene) {
            Ondel::TemplateContainer templates;
            templates.settingsScreen = {BuildTestSettings};
            // The test supplies the settings template and the kit adds the common popups to the
            // same container.
            Testing::BuildScreensFramework(scene, std::move(templates));
            Platform::GameObject& musicObject = scene.CreateGameObject("BackgroundMusic");
            musicSource = &musicObject.AddComponent<Platform::AudioSource>();
            musicObject.AddComponent<Ondel::BackgroundMusic>().BGMusicMain =
                Testing::MakeToneClip("menu", 5.0);
        });
        busLog.clear();
        // Subscribed after the scene has loaded, so events raised during loading stay out of the
        // log. The order matters: TearDown removes the tokens by index, with sound at 0, music at
        // 1, vibration at 2 and notification at 3. A new event needs an entry in both places.
        busTokens = {
            Ondel::CommonGameBus::OnSoundStatusChangedEvent.Add(Record("sound")),
            Ondel::CommonGameBus::OnBGMusicStatusChangedEvent.Add(Record("music")),
            Ondel::CommonGameBus::OnVibrationStatusChangedEvent.Add(Record("vibration")),
            Ondel::CommonGameBus::OnNotificationStatusChangedEvent.Add(Record("notification")),
        };
    }
    void TearDown() override {
        // The bus events do not belong to the fixture, while the listeners hold a pointer to it. A
        // listener left behind would write to the log of a test that is already gone.
        Ondel::CommonGameBus::OnSoundStatusChangedEvent.Remove(busTokens[0]);
        Ondel::CommonGameBus::OnBGMusicStatusChangedEvent.Remove(busTokens[1]);
        Ondel::CommonGameBus::OnVibrationStatusChangedEvent.Remove(busTokens[2]);
        Ondel::CommonGameBus::OnNotificationStatusChangedEvent.Remove(busTokens[3]);
        AudioTest::TearDown();
        // The profile is reset through its class and not through the fixture, so it has to be
        // cleared here to keep one test's user out of the next.
        Ondel::GameUserProfile::Reset();
    }

    // The name is copied into the listener because the listener outlives this call. A call with
    // false for "music" logs "music off".
    std::function<void(bool)> Record(std::string name) {
        return [this, name](bool isOn) { busLog.push_back(name + (isOn ? " on" : " off")); };
    }
    // Signs in through both layers in turn, first the game service and then the cloud, and leaves
    // "user-77" as the user id that the version test expects. A failed ASSERT ends this helper but
    // not the test that called it.
    void SignIn() {
        // Gives the framework time to ask for a sign-in; the next line confirms that exactly one
        // request is waiting to be answered.
        Step(31);
        ASSERT_EQ(games.WaitingSignIns(), 1);
        games.AnswerSignIn(true);
        cloud.AnswerSignIn(Platform::CloudAuthStatus::Completed, "user-77");
    }
    // Shows the screen and waits until its buttons listen. Tests that look at the time before that
    // must call ShowSettingsPopup themselves.
    SettingsScreen& Open() {
        Ondel::UIController::Instance()->ShowSettingsPopup();
        std::vector<SettingsScreen*> shown = Testing::ShownPopups<SettingsScreen>();
        // An ASSERT cannot be used here, because it needs a function that returns void.
        EXPECT_EQ(shown.size(), 1u);
        Step(kShowFrames);
        return *shown.back();
    }
    void Tap(const Platform::Handle<Platform::Button>& button) {
        // Fires the click directly, without a pointer or raycast, so the buttons' positions and
        // overlaps play no part. The wait afterwards keeps the debounce from swallowing the next
        // tap.
        button->onClick.Invoke();
        Step(kTapGapFrames);
    }
    static bool IsShown(const Platform::Handle<Platform::Button>& button) {
        return button->gameObject().ActiveSelf();
    }
    static float PanelHeight(const SettingsScreen& screen) { return screen.content->SizeDelta().y; }

    // As members, the fakes are constructed before SetUp runs and destroyed after TearDown, so
    // they are there for the whole life of the scene.
    Testing::MemoryPrefs prefs;
    Testing::FakeDeviceServices device;
    Testing::FakeGameServices games;
    Testing::FakeCloudAuth cloud;
    Testing::FakeCloudDatabase database;
    Testing::AnalyticsEventLog analytics;
    Platform::AudioSource* musicSource = nullptr;
    // Bus events in the order they arrived, as "<switch> on" or "<switch> off".
    std::vector<std::string> busLog;
    std::vector<Platform::Event<bool>::Token> busTokens;
};

TEST_F(SettingsScreenTest, SignedOutHidesDeleteAndRestoreAt870AndTheSignInShowsThemAt1160) {
    SettingsScreen& screen = Open();
    EXPECT_FALSE(screen.deleteAccButton->gameObject().ActiveSelf());
    EXPECT_FALSE(IsShown(screen.restoreButton));
    EXPECT_FLOAT_EQ(PanelHeight(screen), 870.0f);
    EXPECT_FLOAT_EQ(screen.content->SizeDelta().x, 920.0f) << "only the height changes";

    // A sign-in while the screen shows: the cloud's event adapts it at once.
    SignIn();
    EXPECT_TRUE(screen.deleteAccButton->gameObject().ActiveSelf());
    EXPECT_TRUE(IsShown(screen.restoreButton));
    EXPECT_FLOAT_EQ(PanelHeight(screen), 1160.0f);

    // No frame is stepped before the checks, so the screen has to adapt within the sign-out call
    // itself.
    Ondel::SocialHandler::Instance()->SignOut();
    EXPECT_FALSE(screen.deleteAccButton->gameObject().ActiveSelf());
    EXPECT_FALSE(IsShown(screen.restoreButton));
    EXPECT_FLOAT_EQ(PanelHeight(screen), 870.0f);
}

TEST_F(SettingsScreenTest, OpenedSignedInItShowsDeleteAndRestoreAndEachShowSendsSettingsClicked) {
    // The sign-in comes before the screen exists, so its event cannot have adapted it. The screen
    // must read the signed-in state when it opens.
    SignIn();
    SettingsScreen& screen = Open();
    EXPECT_TRUE(screen.deleteAccButton->gameObject().ActiveSelf());
    EXPECT_TRUE(IsShown(screen.restoreButton));
    EXPECT_FLOAT_EQ(PanelHeight(screen), 1160.0f);
    EXPECT_EQ(analytics.Named("settings_clicked").size(), 1u);

    Tap(screen.closeButton);
    // Lets the closing finish. The ASSERT then makes sure that the second ShowPopup starts from a
    // hidden screen.
    Step(100);
    ASSERT_FALSE(screen.gameObject().ActiveSelf());
    // Shows the same object again without going through the controller, so the event must come
    // from the show itself and not from the creation.
    screen.ShowPopup();
    EXPECT_EQ(analytics.Named("settings_clicked").size(), 2u) << "every show";
}

TEST_F(SettingsScreenTest, TheButtonsListenOnlyAQuarterSecondAfterTheStartEvenWhilePaused) {
    // With the time scale at zero, a delay counted in scaled time would never end, so the
    // listeners attach only if the wait uses unscaled time.
    Platform::Time::SetTimeScale(0.0f);  // opened from the paused game
    // Open is not used here because it would step past the delay under test.
    Ondel::UIController::Instance()->ShowSettingsPopup();
    SettingsScreen& screen = *Testing::ShownPopups<SettingsScreen>().back();
    Step(10);
    screen.soundToggleButton->onClick.Invoke();
    EXPECT_TRUE(Prefs::IsSoundEnabled()) << "not listening 0.1 s after the start";
    // Together with the 10 frames above this makes 30, the same wait that Open uses.
    Step(20);
    screen.soundToggleButton->onClick.Invoke();
    EXPECT_FALSE(Prefs::IsSoundEnabled());
}

// One row per switch. The pointers to members let a single loop reach the fields of any switch, as
// in screen.*c.button, and the function pointer reads the matching preference.
struct ToggleCase {
    const char* name;
    Platform::Handle<Platform::Button> SettingsScreen::*button;
    Platform::Handle<Platform::Image> SettingsScreen::*image;
    Sprite SettingsScreen::*onSprite;
    Sprite SettingsScreen::*offSprite;
    bool (*pref)();
    void (*setPref)(bool);
    /// Analytics sent on turning off and on; empty when the switch sends none.
    const char* offEvent;
    const char* onEvent;
};

// The name is more than a label: the test builds the expected bus and audio entries from it, so it
// must match the names passed to Record in SetUp.
const ToggleCase kToggleCases[] = {
    {"sound", &SettingsScreen::soundToggleButton, &SettingsScreen::soundToggleImg,
     &SettingsScreen::spSoundOn, &SettingsScreen::spSoundOff, &Prefs::IsSoundEnabled,
     &Prefs::SetIsSoundEnabled, "sfx_turned_off", "sfx_turned_on"},
    {"music", &SettingsScreen::musicToggleButton, &SettingsScreen::musicToggleImg,
     &SettingsScreen::spMusicOn, &SettingsScreen::spMusicOff, &Prefs::IsMusicEnabled,
     &Prefs::SetIsMusicEnabled, "music_turned_off", "music_turned_on"},
    {"vibration", &SettingsScreen::vibrationToggleButton, &SettingsScreen::vibrationToggleImg,
     &SettingsScreen::spVibrationOn, &SettingsScreen::spVibrationOff, &Prefs::IsVibrationEnabled,
     &Prefs::SetIsVibrationEnabled, "", ""},
    {"notification", &SettingsScreen::notificationButton, &SettingsScreen::notificationImg,
     &SettingsScreen::spNotificationOn, &SettingsScreen::spNotificationOff,
     &Prefs::IsNotificationEnabled, &Prefs::SetIsNotificationEnabled, "", ""},
};

TEST_F(SettingsScreenTest, EachSwitchFlipsItsPrefItsPictureItsBusEventAndItsAnalytics) {
    // One switch stored off shows its off picture from the start.
    Prefs::SetIsVibrationEnabled(false);
    SettingsScreen& screen = Open();
    std::vector<std::string> audioCalls;
    // Recorders for the screen's audio callbacks, giving entries such as "music turnoff". They are
    // set after Open, so nothing from the opening is recorded.
    screen.musicOnOff = [&](const std::string& state) { audioCalls.push_back("music " + state); };
    screen.soundOnOff = [&](const std::string& state) { audioCalls.push_back("sound " + state); };
    for (const ToggleCase& c : kToggleCases) {
        SCOPED_TRACE(c.name);
        const bool before = c.pref();
        // Held by reference, so the checks after each tap see the sprite of that moment.
        const Platform::Image& image = *(screen.*c.image);
        EXPECT_EQ(image.sprite, before ? screen.*c.onSprite : screen.*c.offSprite);
        // Two taps, away from the stored state and back. Vibration, stored off above, goes on and
        // then off; a switch that starts on goes off and then on. Each preference ends as it
        // began.
        for (bool expected : {!before, before}) {
            // Emptied before every tap, because the checks compare whole lists. A second event or
            // a stray one from another switch then fails the test.
            busLog.clear();
            audioCalls.clear();
            analytics.Clear();
            Tap(screen.*c.button);
            EXPECT_EQ(c.pref(), expected);
            EXPECT_EQ(image.sprite, expected ? screen.*c.onSprite : screen.*c.offSprite);
            EXPECT_EQ(busLog,
                      std::vector<std::string>{std::string(c.name) + (expected ? " on" : " off")});
            const std::string event = expected ? c.onEvent : c.offEvent;
            // An empty name expects an empty log, so vibration and notification also prove that
            // they send nothing.
            EXPECT_EQ(analytics.Lines(),
                      event.empty() ? std::vector<std::string>{} : std::vector<std::string>{event});
            // Sound and music must call their audio callback once with the new state. The other
            // two must leave the list empty.
            const bool reachesAudio =
                std::string(c.name) == "sound" || std::string(c.name) == "music";
            EXPECT_EQ(audioCalls,
                      reachesAudio ? std::vector<std::string>{std::string(c.name) +
                                                              (expected ? " turnon" : " turnoff")}
                                   : std::vector<std::string>{});
        }
    }
}

TEST_F(SettingsScreenTest, TwoFastTapsOnASwitchFlipItOnce) {
    SettingsScreen& screen = Open();
    // Invoked directly because Tap would wait out the debounce. The second click comes 5 frames
    // later, well inside the 30 that Tap allows. If it counted, music would be on again and the
    // log would hold two entries.
    screen.musicToggleButton->onClick.Invoke();
    Step(5);
    screen.musicToggleButton->onClick.Invoke();
    EXPECT_FALSE(Prefs::IsMusicEnabled());
    EXPECT_EQ(busLog, std::vector<std::string>{"music off"});
}

TEST_F(SettingsScreenTest, TurningMusicOffPausesPlayingMusicAtOnceAndOnRestartsIt) {
    SettingsScreen& screen = Open();
    Step(40);  // the music starts 0.5 s after its own start
    // Without music playing at this point, the check for the pause would pass for nothing.
    ASSERT_TRUE(musicSource->IsPlaying());
    screen.musicToggleButton->onClick.Invoke();
    EXPECT_FALSE(musicSource->IsPlaying()) << "in the same frame";
    // The click above was made without a wait, so this one keeps the Tap that follows from being
    // dropped.
    Step(kTapGapFrames);
    Tap(screen.musicToggleButton);
    EXPECT_TRUE(musicSource->IsPlaying());
}

TEST_F(SettingsScreenTest, FiveTapsRevealAndCopyTheIdTheNextHidesAndTheCountStartsAgainAtOne) {
    SignIn();
    SettingsScreen& screen = Open();
    const std::string label = "v9.8.7 (42)";
    ASSERT_EQ(screen.txtVersion->text, label);
    // Four taps must leave both the label and the clipboard alone; the fifth, below, reveals the
    // id.
    for (int tap = 1; tap <= 4; ++tap) Tap(screen.versionTextButton);
    EXPECT_EQ(screen.txtVersion->text, label);
    EXPECT_TRUE(device.clipboard.empty());

    Tap(screen.versionTextButton);
    EXPECT_EQ(screen.txtVersion->text, label + "\nuser-77");
    EXPECT_EQ(device.clipboard, "user-77");
    EXPECT_TRUE(screen.isVersionShown);
    std::vector<Ondel::CommonMessagePopup*> notes =
        Testing::ShownPopups<Ondel::CommonMessagePopup>();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0]->message.title, "NOTE");
    EXPECT_EQ(notes[0]->message.message, "User Id is copied to clipboard.");

    // The sixth only hides, and the count starts again at 1: four more reveal it again.
    device.clipboard.clear();
    // Emptied above so that a second copy of the same id can be told from the first.
    Tap(screen.versionTextButton);
    EXPECT_FALSE(screen.isVersionShown);
    EXPECT_EQ(screen.versionCOunt, 1);
    EXPECT_EQ(screen.txtVersion->text, label + "\nuser-77") << "the label keeps its text";
    // The count stands at 1 after the sixth tap, so these three bring it to 4, and the tap after
    // them is the fifth again.
    for (int tap = 1; tap <= 3; ++tap) Tap(screen.versionTextButton);
    EXPECT_TRUE(device.clipboard.empty());
    Tap(screen.versionTextButton);
    EXPECT_EQ(screen.txtVersion->text, label + "\nuser-77\nuser-77") << "appended a second time";
    EXPECT_EQ(device.clipboard, "user-77");
    // The first note was never closed, so it still shows beside the second.
    EXPECT_EQ(Testing::ShownPopups<Ondel::CommonMessagePopup>().size(), 2u);
}

TEST_F(SettingsScreenTest, TheLinksOpenTheirPopupsAndPagesAndSendTheirEvents) {
    SettingsScreen& screen = Open();
    // Drops the settings_clicked event that opening the screen sent, so the final comparison holds
    // just the events of the taps.
    analytics.Clear();
    Tap(screen.selectLanguageButton);
    EXPECT_EQ(Testing::ShownPopups<Ondel::LanguageSelectPopup>().size(), 1u);
    Tap(screen.supportButton);
    EXPECT_EQ(Testing::ShownPopups<Ondel::SupportPopup>().size(), 1u);
    Tap(screen.privacyPolicyButton);
    Tap(screen.termNServicesButton);
    // In the order of the two taps above, since the comparison is of whole lists.
    const std::vector<std::string> pages = {Ondel::Constants::WebUrl().PrivacyPolicy,
                                            Ondel::Constants::WebUrl().TermsOfServices};
    EXPECT_EQ(device.openedUrls, pages);
    // Four buttons were tapped but three events are expected: choosing a language sends none.
    const std::vector<std::string> sent = {"settings_support_clicked",
                                           "settings_privacy_policy_clicked",
                                           "settings_terms_of_service_clicked"};
    EXPECT_EQ(analytics.Lines(), sent);
}

TEST_F(SettingsScreenTest, TheGamesSendersTakeOverTheLevelEvents) {
    std::vector<std::string> sent;
    SettingsScreen& screen = Open();
    // Once a sender is set, the event goes to it and the default analytics event is not sent.
    // These are set after Open, so the opening still used the default, and the log is cleared
    // before the taps.
    screen.analytics.musicToggled = [&](bool isOn) {
        sent.push_back(isOn ? "music on" : "music off");
    };
    screen.analytics.sfxToggled = [&](bool isOn) { sent.push_back(isOn ? "sfx on" : "sfx off"); };
    screen.analytics.settingsClicked = [&] { sent.push_back("clicked"); };
    analytics.Clear();
    Tap(screen.musicToggleButton);
    Tap(screen.soundToggleButton);
    // Hides the screen directly instead of through its close button, so there is no closing to
    // wait for before it is shown again.
    screen.gameObject().SetActive(false);
    screen.ShowPopup();
    EXPECT_EQ(sent, (std::vector<std::string>{"music off", "sfx off", "clicked"}));
    EXPECT_TRUE(analytics.Lines().empty()) << "nothing twice";
}

TEST_F(SettingsScreenTest, TheDebugButtonWithoutAPanelDoesNothing) {
    SettingsScreen& screen = Open();
    Platform::Scene& scene = *TheEngine().Scenes().ActiveScene();
    // The controller's popups appear as scene roots, so an unchanged count means that the tap
    // opened none.
    const size_t roots = scene.RootCount();
    Tap(screen.btnDebug);
    EXPECT_EQ(scene.RootCount(), roots);
}

}  // namespace
