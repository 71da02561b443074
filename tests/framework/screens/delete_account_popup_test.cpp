/*
 * Walks account deletion from the settings button to the restart at the splash screen, with fakes
 * standing for the sign-in layers, the database and the device. A deletion runs in stages: the
 * player's database node is removed, then the cloud user is deleted, then the player is signed out
 * and a confirmation is shown. No fake answers until the test tells it to, so each test can stop
 * between stages, or fail one, and check what has changed so far. SignIn comes first in the tests
 * that need a full account.
 */
#include "framework/screens/delete_account_popup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/base/common_game_bus.h"
#include "framework/base/common_utils.h"
#include "framework/screens/account_deleted.h"
#include "framework/screens/delete_account_button.h"
#include "framework/screens/screens_test_kit.h"
#include "framework/services/prefs.h"
#include "framework/services/profile/game_user_profile.h"
#include "platform/core/run_state.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/toggle.h"
#include "support/analytics_events.h"
#include "support/engine_fixture.h"
#include "support/fake_cloud_database.h"
#include "support/fake_device_services.h"
#include "support/fake_sign_in_services.h"

namespace {

using Ondel::AccountDeleted;
using Ondel::DeleteAccountButton;
using Ondel::DeleteAccountPopup;
using Ondel::Prefs;
using Platform::CloudAuthStatus;
using Testing::AddTestButton;

// Frames run after each tap so that the next one falls outside the button's debounce.
constexpr int kTapGapFrames = 30;
// The same id names the database node, the cloud user and the stored profile, so the three must
// stay in step.
constexpr const char* kUser = "user1";

Platform::Text& AddTestText(Platform::GameObject& parent, const char* name) {
    return Platform::AddUIChild(parent, name).gameObject().AddComponent<Platform::Text>();
}

void BuildTestDeletePopup(Platform::GameObject& root) {
    Testing::BuildTestPopup<DeleteAccountPopup>(root);
    auto& popup = *root.GetComponent<DeleteAccountPopup>();
    Platform::GameObject& panel = popup.content->gameObject();
    popup.btnClose = AddTestButton(panel, "close");
    Platform::GameObject& agree = Platform::AddUIChild(panel, "agree").gameObject();
    // The image is needed because the agree button's colour is read from it.
    agree.AddComponent<Platform::Image>();
    popup.btnIAgree = agree.AddComponent<Platform::Button>();
    popup.toggle =
        Platform::AddUIChild(panel, "toggle").gameObject().AddComponent<Platform::Toggle>();
    popup.txtUserId = AddTestText(panel, "txtUserId");
    popup.txtWarning = AddTestText(panel, "txtWarning");
}

void BuildTestAccountDeleted(Platform::GameObject& root) {
    Testing::BuildTestPopup<AccountDeleted>(root);
    auto& popup = *root.GetComponent<AccountDeleted>();
    popup.btnClose = AddTestButton(popup.content->gameObject(), "close");
}

// The deletion from the settings' button over the sign-in layers, the storage and the
// database, all with fakes whose answers the test gives.
class DeleteAccountTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        Platform::RunState::ResetAll();
        EngineTest::SetUp();
        // The node is seeded before the scene loads, so the sign-in finds data to merge and the
        // removal has something to delete.
        database.root["u"][kUser] = {{"o", 1}, {"e", {{"c", 50}}}};
        LoadTestScene([this](Platform::Scene& scene) {
            Ondel::TemplateContainer templates;
            templates.accountDeleted = {BuildTestAccountDeleted};
            Testing::BuildScreensFramework(scene, std::move(templates));
            Platform::GameObject& settings = scene.CreateGameObject("Settings");
            button = &settings.AddComponent<DeleteAccountButton>();
            button->btn = settings.AddComponent<Platform::Button>();
            // The button gets only a template, so no delete popup exists until the first tap.
            button->popupTemplate = {BuildTestDeletePopup};
        });
        // The tokens are kept because both handlers capture the fixture and must be removed before
        // it goes away.
        synced = Ondel::CommonGameBus::OnStorageDataSynced.Add([this] { ++syncedCount; });
        deleted = Ondel::CommonGameBus::OnUserDeletedEvent.Add([this] { ++deletedCount; });
    }
    void TearDown() override {
        Ondel::CommonGameBus::OnStorageDataSynced.Remove(synced);
        Ondel::CommonGameBus::OnUserDeletedEvent.Remove(deleted);
        EngineTest::TearDown();
        // The profile is static and would otherwise carry this test's player into the next one.
        Ondel::GameUserProfile::Reset();
    }

    // Both layers signed in and the player's node merged into the local profile.
    void SignIn() {
        // By now the scene has asked for a game-services sign-in by itself. The answers follow in
        // the order the layers depend on each other: game services, then the cloud user, then the
        // database read.
        Step(31);
        ASSERT_EQ(games.WaitingSignIns(), 1);
        games.AnswerSignIn(true);
        cloud.AnswerSignIn(CloudAuthStatus::Completed, kUser);
        database.Deliver();
        ASSERT_FALSE(Ondel::GameUserProfile::isGuest);
        ASSERT_FALSE(Prefs::GetPlayerProfile(kUser).empty());
        // Signing in syncs and sends requests of its own. Clearing both records here lets a test
        // count only what the deletion causes.
        syncedCount = 0;
        database.requests.clear();
    }
    DeleteAccountPopup& OpenPopup() {
        Tap(button->btn);
        // The button keeps a handle to the popup it made, so a later call returns the same object
        // rather than a new one.
        EXPECT_TRUE(button->popupScript);
        return *button->popupScript;
    }
    void Tap(const Platform::Handle<Platform::Button>& target) {
        target->onClick.Invoke();
        Step(kTapGapFrames);
    }
    void Tick(DeleteAccountPopup& popup) {
        // The toggle is set directly instead of being clicked, so calling this on a box already
        // ticked does not untick it.
        popup.toggle->SetIsOn(true);
        Step(kTapGapFrames);
    }
    int Removals() const {
        int count = 0;
        // Each comparison adds 0 or 1. A removal counts as soon as it is requested, whether or not
        // the database has answered.
        for (const auto& request : database.requests) count += request.method == "Remove";
        return count;
    }
    static Platform::Color AgreeColour(const DeleteAccountPopup& popup) {
        return popup.btnIAgree->gameObject().GetComponent<Platform::Image>()->color;
    }
    static std::vector<std::string> InfoTitles() {
        std::vector<std::string> titles;
        for (auto* popup : Testing::ShownPopups<Ondel::CommonMessagePopup>()) {
            titles.push_back(popup->message.title);
        }
        return titles;
    }
    // Ticked and agreed, the node's removal asked for and answered as the database does.
    DeleteAccountPopup& AgreeAndRemoveTheNode() {
        // Expects exactly one removal since SignIn, so it fits only the first attempt in a test.
        // On return the node's outcome has been handled; if it succeeded, the cloud user's
        // deletion is waiting for its answer.
        DeleteAccountPopup& popup = OpenPopup();
        Tick(popup);
        Tap(popup.btnIAgree);
        EXPECT_EQ(Removals(), 1);
        EXPECT_TRUE(Testing::LoaderShows());
        database.Deliver();
        Step(2);
        return popup;
    }

    Testing::MemoryPrefs prefs;
    Testing::FakeDeviceServices device;
    Testing::FakeGameServices games;
    Testing::FakeCloudAuth cloud;
    Testing::FakeCloudDatabase database;
    Testing::AnalyticsEventLog analytics;
    DeleteAccountButton* button = nullptr;
    int syncedCount = 0;
    int deletedCount = 0;
    Platform::Event<>::Token synced = 0;
    Platform::Event<>::Token deleted = 0;
};

TEST_F(DeleteAccountTest, TheButtonMakesThePopupOnceAndReusesItAndSaysSo) {
    SignIn();
    DeleteAccountPopup& popup = OpenPopup();
    EXPECT_TRUE(popup.gameObject().ActiveSelf());
    Tap(popup.btnClose);
    // Closing takes some frames, so the popup is given time to become inactive before it is
    // reopened.
    Step(100);
    ASSERT_FALSE(popup.gameObject().ActiveSelf());
    EXPECT_EQ(&OpenPopup(), &popup);
    EXPECT_TRUE(popup.gameObject().ActiveSelf());
    EXPECT_EQ(Testing::ShownPopups<DeleteAccountPopup>().size(), 1u);
    // Both openings are logged, the one that made the popup and the one that reused it.
    EXPECT_EQ(analytics.Named("delete_data_clicked").size(), 2u);
}

TEST_F(DeleteAccountTest, TheTextsShowTheIdAsItIsAndTheWarningAsWrittenWithItsMiddleInRed) {
    SignIn();
    DeleteAccountPopup& popup = OpenPopup();
    EXPECT_EQ(popup.userId, kUser);
    EXPECT_EQ(popup.txtUserId->text, "User ID:user1");
    const std::string warning = popup.txtWarning->text;
    // Finding the text at position 0 makes this a check of how the warning starts; the rest of the
    // wording is checked piece by piece below.
    EXPECT_EQ(warning.rfind("Do you really want to delete your account?\n\n", 0), 0u) << warning;
    const size_t red = warning.find("<color=#CC0001>");
    const size_t end = warning.find("</color>");
    ASSERT_NE(red, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    // The red part begins after the opening tag, so the tag's length is added to where it was
    // found.
    const size_t redStart = red + std::string("<color=#CC0001>").size();
    const std::string redPart = warning.substr(redStart, end - redStart);
    EXPECT_EQ(redPart.rfind("your progress, coins, gems\n", 0), 0u) << redPart;
    EXPECT_TRUE(redPart.ends_with("This cannot be undone.\n")) << "up to and with {8}: " << redPart;
    EXPECT_TRUE(warning.ends_with("</color>\nTick the box to confirm.")) << warning;
    EXPECT_EQ(warning.find('{'), std::string::npos) << "every placeholder became a break";
}

struct MarkUpCase {
    const char* name;
    const char* input;
    const char* expected;
};

TEST(DeleteAccountMarkUpTest, CutsAfterThreeAndEightAndFromNineOrLeavesThePlainText) {
    // In the first case "a{0}b" stays plain, {3} becomes a break and opens the red part,
    // "c{4}d{8}" fills it with each placeholder as a break, "e" is dropped, and {9} becomes the
    // break before "f". When {3} or {9} is absent, or {8} comes before {3}, no colour is added and
    // each placeholder simply turns into a line break.
    const MarkUpCase cases[] = {
        {"all three", "a{0}b{3}c{4}d{8}e{9}f", "a\nb\n<color=#CC0001>c\nd\n</color>\nf"},
        // What lies between {8} and {9} is not kept.
        {"a gap before nine", "a{3}b{8}gap{9}c", "a\n<color=#CC0001>b\n</color>\nc"},
        {"no three", "a{0}b{8}c{9}", "a\nb\nc\n"},
        {"no nine", "a{3}b{8}c", "a\nb\nc"},
        {"eight before three", "a{8}b{3}c{9}", "a\nb\nc\n"},
        {"no placeholders", "plain", "plain"},
    };
    for (const MarkUpCase& c : cases) {
        // Names the case in any failure message, since all cases share one assertion.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DeleteAccountPopup::MarkUpWarning(c.input), c.expected);
    }
}

TEST_F(DeleteAccountTest, TheAgreeButtonTakesTheColourOfTheBoxAndEveryShowUnticksIt) {
    SignIn();
    DeleteAccountPopup& popup = OpenPopup();
    EXPECT_EQ(AgreeColour(popup), DeleteAccountPopup::kAgreeUncheckedColour);
    Tick(popup);
    EXPECT_EQ(AgreeColour(popup), DeleteAccountPopup::kAgreeCheckedColour);
    // Pins the colour to its actual bytes; comparing with the constant alone would still pass if
    // the constant were changed.
    EXPECT_EQ(AgreeColour(popup), Platform::Color::FromBytes(0x03, 0xBD, 0x5D));
    popup.toggle->SetIsOn(false);
    // No frame is stepped since the untick, so the colour must follow the toggle at once.
    EXPECT_EQ(AgreeColour(popup), DeleteAccountPopup::kAgreeUncheckedColour);

    // The box is left ticked on closing, so the unticked box after reopening can only come from
    // showing the popup again.
    Tick(popup);
    Tap(popup.btnClose);
    Step(100);
    OpenPopup();
    EXPECT_FALSE(popup.toggle->IsOn());
    EXPECT_EQ(AgreeColour(popup), DeleteAccountPopup::kAgreeUncheckedColour);
}

TEST_F(DeleteAccountTest, AgreeWithTheBoxUntickedDoesNothing) {
    SignIn();
    DeleteAccountPopup& popup = OpenPopup();
    Tap(popup.btnIAgree);
    // Delivering answers and running frames gives a wrongly started deletion the chance to show
    // itself before the checks.
    database.Deliver();
    Step(10);
    EXPECT_EQ(Removals(), 0);
    EXPECT_FALSE(popup.isInProcess);
    EXPECT_FALSE(Testing::LoaderShows());
    EXPECT_EQ(cloud.deletions, 0);
}

TEST_F(DeleteAccountTest, OfflineAgreeShowsTheNoInternetPopupAndStartsNothing) {
    SignIn();
    DeleteAccountPopup& popup = OpenPopup();
    Tick(popup);
    // The connection drops only after the popup is open and ticked, so agreeing is the step that
    // meets it.
    device.isReachable = false;
    Tap(popup.btnIAgree);
    EXPECT_EQ(Testing::ShownPopups<Ondel::NoInternetPopup>().size(), 1u);
    EXPECT_EQ(Removals(), 0);
    EXPECT_FALSE(popup.isInProcess);
    EXPECT_FALSE(Testing::LoaderShows());
}

TEST_F(DeleteAccountTest, TwoFastTapsOnAgreeStartOneDeletion) {
    SignIn();
    DeleteAccountPopup& popup = OpenPopup();
    Tick(popup);
    popup.btnIAgree->onClick.Invoke();
    // Three frames are far fewer than the usual gap of 30, so the second tap falls within the
    // debounce.
    Step(3);
    popup.btnIAgree->onClick.Invoke();
    Step(kTapGapFrames);
    // Past the debounce it is the running deletion that holds the second start back.
    popup.btnIAgree->onClick.Invoke();
    // The database has not been told to answer, so the first deletion is still running when the
    // third tap arrives.
    EXPECT_EQ(Removals(), 1);
    EXPECT_TRUE(popup.isInProcess);
}

TEST_F(DeleteAccountTest, ANodeFailureResetsNothingAndShowsTheFailurePopup) {
    SignIn();
    // A copy taken before the attempt, to show afterwards that the local profile has not changed
    // at all.
    const std::string profile = Prefs::GetPlayerProfile(kUser);
    // Must be set before the helper runs, because the helper delivers the database's answer
    // itself.
    database.failWith = Platform::CloudDatabaseResult::Status::Faulted;
    DeleteAccountPopup& popup = AgreeAndRemoveTheNode();
    // Logged problems have to be taken out, or the teardown would fail the test on an error it
    // expects.
    TakeProblems();  // the storage logs the database's fault
    EXPECT_EQ(InfoTitles(), std::vector<std::string>{"Oops!"});
    EXPECT_EQ(Testing::ShownPopups<Ondel::CommonMessagePopup>()[0]->message.message,
              "We could not delete your account. Please try again later.");
    EXPECT_FALSE(popup.gameObject().ActiveSelf());
    EXPECT_FALSE(popup.isInProcess);
    EXPECT_EQ(popup.cloudProgressDeleteStatus, DeleteAccountPopup::kStatusFailed);
    EXPECT_FALSE(Testing::LoaderShows());
    EXPECT_EQ(cloud.deletions, 0) << "the cloud user is not touched";
    EXPECT_EQ(Prefs::GetPlayerProfile(kUser), profile) << "nothing local is reset";
    EXPECT_FALSE(Ondel::GameUserProfile::isGuest);
    EXPECT_EQ(syncedCount, 0);
    EXPECT_EQ(analytics.Lines("delete_data_"),
              (std::vector<std::string>{"delete_data_clicked", "delete_data_failed ="}));

    // The player may try again.
    database.failWith.reset();
    DeleteAccountPopup& again = OpenPopup();
    EXPECT_EQ(&again, &popup);
    Tick(again);
    Tap(again.btnIAgree);
    // The count runs on from the failed attempt: one removal then and one now.
    EXPECT_EQ(Removals(), 2);
}

TEST_F(DeleteAccountTest, AnAuthenticationFailureAfterTheNodeShowsTheFailureWithTheProfileReset) {
    SignIn();
    DeleteAccountPopup& popup = AgreeAndRemoveTheNode();
    // The node is already gone and the local profile reset before the cloud user's deletion is
    // answered, so a failure from here on cannot bring the progress back.
    EXPECT_TRUE(database.ValueAt(std::string("u/") + kUser).is_null());
    EXPECT_EQ(popup.cloudProgressDeleteStatus, DeleteAccountPopup::kStatusOk);
    EXPECT_TRUE(Ondel::GameUserProfile::isGuest) << "reset with the node";
    EXPECT_TRUE(Prefs::GetPlayerProfile(kUser).empty());
    // The reset raises the sync event once; SignIn had set the counter to zero.
    EXPECT_EQ(syncedCount, 1);
    ASSERT_EQ(cloud.deletions, 1);
    EXPECT_TRUE(Testing::LoaderShows());

    cloud.AnswerDeletionFromWorker(CloudAuthStatus::Faulted);
    // The answer comes from a worker thread, so a few frames are run for the main thread to act on
    // it.
    Step(3);
    TakeProblems();  // the helper logs the cloud's error
    EXPECT_EQ(InfoTitles(), std::vector<std::string>{"Oops!"});
    EXPECT_FALSE(popup.gameObject().ActiveSelf());
    EXPECT_FALSE(popup.isInProcess);
    EXPECT_FALSE(Testing::LoaderShows());
    // Sign-out and the deleted event belong to full success, so neither may happen when the cloud
    // user remains.
    EXPECT_EQ(games.signOuts, 0);
    EXPECT_EQ(deletedCount, 0);
    EXPECT_TRUE(Testing::ShownPopups<AccountDeleted>().empty());
    // The success event is tied to the node's removal, so it is logged even though the later stage
    // failed.
    EXPECT_EQ(analytics.Lines("delete_data_"),
              (std::vector<std::string>{"delete_data_clicked", "delete_data_success"}));
}

TEST_F(DeleteAccountTest, SuccessResetsThePerUserStateSignsOutAndConfirms) {
    SignIn();
    // These values differ from what the deletion must leave behind; without them the checks below
    // could pass on a reset that did nothing.
    Prefs::SetIsAllAcivementStatusFetched(true);
    Prefs::SetShowRestoredPopupOnHomeScreen(true);
    Prefs::SetAdsLastDisplayedInterstitial(5);
    DeleteAccountPopup& popup = AgreeAndRemoveTheNode();
    const int64_t before = Ondel::CommonUtils::CurrentTimeInMilli();
    cloud.AnswerDeletionFromWorker(CloudAuthStatus::Completed);
    Step(3);
    EXPECT_FALSE(Ondel::CloudAuthHelper::IsLoggedIn()) << "signed out";
    EXPECT_FALSE(Testing::LoaderShows());
    // The old value of 5 must give way to the current time. Equality is allowed because the clock
    // may not have moved on since it was read.
    EXPECT_GE(Prefs::AdsLastDisplayedInterstitial(), before);
    EXPECT_FALSE(Prefs::ShowRestoredPopupOnHomeScreen());
    EXPECT_FALSE(Prefs::IsAllAcivementStatusFetched());
    EXPECT_TRUE(Prefs::GetPlayerProfile(kUser).empty());
    EXPECT_TRUE(Ondel::GameUserProfile::isGuest);
    EXPECT_EQ(games.signOuts, 1);
    EXPECT_FALSE(Ondel::SocialHandler::Instance()->previousStateOfLogin);
    EXPECT_EQ(deletedCount, 1);
    EXPECT_EQ(Testing::ShownPopups<AccountDeleted>().size(), 1u);
    EXPECT_TRUE(InfoTitles().empty());
    // The popup's closing runs over several frames, while the confirmation checked above is
    // already showing.
    Step(100);
    EXPECT_FALSE(popup.gameObject().ActiveSelf()) << "closed";
    EXPECT_EQ(analytics.Lines("delete_data_"),
              (std::vector<std::string>{"delete_data_clicked", "delete_data_success"}));
}

TEST_F(DeleteAccountTest, WithNoCloudUserTheAgreeFailsInsteadOfWaitingForever) {
    // The game services signed in, the cloud sign-in never completed.
    Step(31);
    // SignIn cannot be used here, since it also answers the cloud layer, which must stay without a
    // user.
    games.AnswerSignIn(true);
    DeleteAccountPopup& popup = OpenPopup();
    Tick(popup);
    Tap(popup.btnIAgree);
    TakeProblems();
    // With no user there is no node to address, so the attempt ends before the database is asked.
    EXPECT_EQ(Removals(), 0);
    EXPECT_EQ(InfoTitles(), std::vector<std::string>{"Oops!"});
    EXPECT_FALSE(popup.isInProcess);
    EXPECT_FALSE(Testing::LoaderShows());
}

TEST_F(DeleteAccountTest, ClosingTheConfirmationWipesThePreferencesAndRestartsAtTheSplash) {
    // The splash scene is registered with a builder that only raises this flag, which shows when
    // the restart takes place.
    bool isSplashLoaded = false;
    TheEngine().Scenes().RegisterScene("SplashScreen",
                                       [&](Platform::Scene&) { isSplashLoaded = true; });
    SignIn();
    Prefs::SetIsConsentVerified(true);
    Prefs::SetIsConsentAllowed(true);
    Prefs::SetIsATTDetermined(true);
    // Sound, music, vibration and notifications are switched off here because they read as on once
    // the preferences are wiped.
    Prefs::SetIsSoundEnabled(false);
    Prefs::SetIsMusicEnabled(false);
    Prefs::SetIsVibrationEnabled(false);
    Prefs::SetIsNotificationEnabled(false);
    Prefs::SetIsRateUsRated(true);
    Prefs::SetRateUsValidation("01");
    Prefs::SetIsStorageRestorePopupShown(true);
    Prefs::SetIsAdsRemovedPopupShown(true);
    Prefs::SetAdsRemovedBy(1);
    Prefs::SetHasLanguageSelected(true);
    Prefs::SetGameLanguage("German");
    Prefs::SetGuestProfile("{\"x\":1}");
    // This key is written past the Prefs accessors, so its absence later shows that the whole
    // store was cleared and not just a list of known settings.
    Platform::PlayerPrefs::SetInt("levelProgress", 12);

    AgreeAndRemoveTheNode();
    cloud.AnswerDeletionFromWorker(CloudAuthStatus::Completed);
    Step(3);
    std::vector<AccountDeleted*> confirmations = Testing::ShownPopups<AccountDeleted>();
    ASSERT_EQ(confirmations.size(), 1u);
    // The scene has already signed in once, so the restart's sign-in is measured as a difference.
    const int signInsBefore = games.signIns;
    Tap(confirmations[0]->btnClose);
    EXPECT_EQ(games.signIns, signInsBefore + 1) << "a game-services sign-in starts";
    EXPECT_TRUE(Testing::LoaderShows());

    // From here on each preference must read as its default, for example -1 for AdsRemovedBy and
    // "English" for the language.
    EXPECT_TRUE(Prefs::IsSoundEnabled());
    EXPECT_TRUE(Prefs::IsMusicEnabled());
    EXPECT_TRUE(Prefs::IsVibrationEnabled());
    EXPECT_TRUE(Prefs::IsNotificationEnabled());
    EXPECT_FALSE(Prefs::IsConsentVerified());
    EXPECT_FALSE(Prefs::IsConsentAllowed());
    EXPECT_FALSE(Prefs::IsATTDetermined());
    EXPECT_FALSE(Prefs::IsRateUsRated());
    EXPECT_EQ(Prefs::RateUsValidation(), "");
    EXPECT_FALSE(Prefs::IsStorageRestorePopupShown());
    EXPECT_FALSE(Prefs::IsAdsRemovedPopupShown());
    EXPECT_EQ(Prefs::AdsRemovedBy(), -1);
    EXPECT_FALSE(Prefs::HasLanguageSelected());
    EXPECT_EQ(Prefs::GameLanguage(), "English");
    EXPECT_EQ(Prefs::GuestProfile(), "");
    EXPECT_EQ(Prefs::GetPlayerProfile(kUser), "");
    EXPECT_FALSE(Platform::PlayerPrefs::HasKey("levelProgress"));
    EXPECT_FALSE(isSplashLoaded) << "not before 1 s";

    // Tap already ran 30 frames after the click. With these 75 the total is 105, or 1.05 s at 10
    // ms a frame, just past the one-second delay.
    Step(75);
    EXPECT_TRUE(isSplashLoaded);
    EXPECT_EQ(TheEngine().Scenes().ActiveScene()->Name(), "SplashScreen");
    EXPECT_FALSE(Testing::LoaderShows()) << "the loader survives the scene and is hidden";
}

}  // namespace
