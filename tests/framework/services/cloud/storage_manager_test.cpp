/*
 * Checks how a signed-in player's cloud node is read, merged into the local profile, written,
 * watched and removed. The fixture loads a scene with the loader, storage manager and sign-in
 * components, and works against fake services and a manual clock. Some tests drive the whole
 * sign-in chain; others set the fake users directly and call the manager. Requests are recorded
 * when made but answered only by Deliver(), so a test can look at the state in between. Profile
 * data and bus events are static, so TearDown has to undo them.
 */
#include "framework/services/cloud/storage_manager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "framework/app/loader_script.h"
#include "framework/base/common_game_bus.h"
#include "framework/base/common_utils.h"
#include "framework/base/popup_test_kit.h"
#include "framework/services/cloud/cloud_auth_helper.h"
#include "framework/services/currency/currency_manager.h"
#include "framework/services/prefs.h"
#include "framework/services/profile/game_user_profile.h"
#include "framework/services/remote_config/iap_catalogue.h"
#include "framework/services/social/social_handler.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/run_state.h"
#include "platform/core/scene.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/text.h"
#include "support/case_name.h"
#include "support/engine_fixture.h"
#include "support/fake_cloud_database.h"
#include "support/fake_device_services.h"
#include "support/fake_sign_in_services.h"

namespace {

using Json = nlohmann::json;
using Ondel::GameUserProfile;
using Ondel::Prefs;
using Ondel::StorageManager;
using Platform::CloudAuthStatus;
using Platform::CloudDatabaseResult;

// In milliseconds. It ends up as ts in each update, so whole bodies can be compared exactly.
constexpr int64_t kNow = 1'766'700'000'000;
constexpr const char* kRemoveAdsProduct = "com.ondel.android.brolt2.removeads";

// Reads the stored preference without going through GameUserProfile, to show whether the stored
// copy followed the balance.
int GameCoinKey() {
    return Platform::PlayerPrefs::GetInt(std::string(GameUserProfile::GameCoinKey));
}

// The sign-in chain of a run, with the storage sync at its end and a loading panel to watch.
class StorageManagerTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Run state, clock and product key are set before the scene loads, so its components find
        // them in place from their first frame.
        Platform::RunState::ResetAll();
        Platform::Clock::Install(&clock);
        Ondel::IapCatalogue::SetRemoveAdsKey(kRemoveAdsProduct);
        LoadTestScene([](Platform::Scene& scene) {
            Platform::GameObject& holder = scene.CreateGameObject("Loader");
            auto& loader = holder.AddComponent<Ondel::LoaderScript>();
            Platform::GameObject& panel = holder.CreateChild("Content");
            loader.content = panel;
            loader._text = panel.CreateChild("Text").AddComponent<Platform::Text>();
            // The panel starts hidden, so LoaderShows() is true only after something has shown the
            // loader.
            panel.SetActive(false);
            scene.CreateGameObject("StorageManager").AddComponent<StorageManager>();
            scene.CreateGameObject("CloudAuthHelper").AddComponent<Ondel::CloudAuthHelper>();
            scene.CreateGameObject("SocialHandler").AddComponent<Ondel::SocialHandler>();
        });
        manager = StorageManager::Instance();
        ASSERT_NE(manager, nullptr);
        // The handler captures this fixture, so the token is kept and TearDown removes the handler
        // before the fixture goes away.
        synced = Ondel::CommonGameBus::OnStorageDataSynced.Add([this] { ++syncedCount; });
    }
    void TearDown() override {
        Ondel::CommonGameBus::OnStorageDataSynced.Remove(synced);
        EngineTest::TearDown();
        Platform::Clock::Install(nullptr);
        // The profile is static; without the reset, one test's coins would be merged into the next
        // test's balance.
        GameUserProfile::Reset();
    }

    /// The automatic sign-in 0.3 s after start, answered by both layers.
    void SignInBoth(const std::string& userId = "user1") {
        // Game services sign in first and supply the code, then the cloud layer answers with the
        // user id. A failed ASSERT here leaves only this helper, not the calling test.
        Step(31);
        ASSERT_EQ(games.WaitingSignIns(), 1) << "the automatic sign-in 0.3 s after start";
        games.AnswerSignIn(true, "code-1");
        cloud.AnswerSignIn(CloudAuthStatus::Completed, userId);
    }
    bool LoaderShows() const {
        return Ondel::LoaderScript::Instance()->content->ActiveInHierarchy();
    }
    std::vector<std::string> RequestLines() const {
        std::vector<std::string> lines;
        for (const auto& request : database.requests) {
            lines.push_back(request.method + " " + request.path);
        }
        return lines;
    }
    // Searches from the newest request back, so reads made after a write do not hide it. Gives a
    // null Json when no update was made.
    Json LastUpdate() const {
        for (auto request = database.requests.rbegin(); request != database.requests.rend();
             ++request) {
            if (request->method == "Update") return Json::parse(request->body);
        }
        return Json();
    }

    Testing::MemoryPrefs prefs;
    Testing::FakeDeviceServices device;
    Testing::FakeCloudDatabase database;
    Testing::FakeGameServices games;
    Testing::FakeCloudAuth cloud;
    Platform::ManualClock clock{kNow};
    StorageManager* manager = nullptr;
    Platform::Event<>::Token synced = 0;
    int syncedCount = 0;
};

TEST_F(StorageManagerTest, AFirstSignInWithNoNodeReadsNothingAndTheFirstCoinChangeCreatesIt) {
    SignInBoth();
    // Shown by hand, so that finding it hidden after the answer proves the answer closed it.
    Ondel::LoaderScript::Instance()->ShowLoader();
    database.Deliver();

    // Only the small o field is probed. It is absent, so the node itself is never fetched and no
    // sync is announced.
    EXPECT_EQ(RequestLines(), std::vector<std::string>{"Read u/user1/o"});
    EXPECT_FALSE(LoaderShows());
    EXPECT_EQ(syncedCount, 0);

    GameUserProfile::SetCoins(75);
    database.Deliver();

    EXPECT_EQ(RequestLines().back(), "Update u/user1");
    // The first write builds the whole node: the common fields o, v and ts, plus the balance of 75
    // under e.
    EXPECT_EQ(database.ValueAt("u/user1"),
              Json::parse(R"({"o": 1, "v": 42, "ts": 1766700000000, "e": {"c": 75}})"));
    EXPECT_EQ(cloud.codes, std::vector<std::string>{"code-1"});
}

TEST_F(StorageManagerTest, AnExistingNodeIsFetchedUnderTheLoaderAndMergedOnce) {
    database.SetOnServer("u/user1", Json::parse(R"({"o": 1, "e": {"c": 120, "pc": 30}})"));
    SignInBoth();
    // One call runs the whole chain, because requests made while handling an answer are answered
    // too.
    database.Deliver();

    // The server's 120 coins and 30 pending coins make 150. The node then holds c 150 and pc 0, so
    // the same pending coins cannot be added again at the next merge.
    EXPECT_EQ(GameUserProfile::Coins(), 150);
    EXPECT_EQ(GameCoinKey(), 150) << "the game's key is the merged balance";
    EXPECT_EQ(database.ValueAt("u/user1/e"), Json::parse(R"({"c": 150, "pc": 0})"));
    EXPECT_EQ(syncedCount, 1);
    EXPECT_FALSE(LoaderShows());
    EXPECT_TRUE(Prefs::IsStorageRestorePopupShown()) << "the run's first sign-in marks it shown";
    const std::vector<std::string> lines = RequestLines();
    // Only the two reads have a fixed order here; the writes after them are checked by their
    // result in the database.
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 2),
              (std::vector<std::string>{"Read u/user1/o", "Read u/user1"}));
}

TEST_F(StorageManagerTest, TheLoaderShowsWhileFetchingUntilTheNoticeWasShown) {
    database.SetOnServer("u/user1", Json::parse(R"({"o": 1})"));
    for (bool wasShown : {false, true}) {
        SCOPED_TRACE(wasShown ? "notice shown before" : "notice not shown yet");
        Prefs::SetIsStorageRestorePopupShown(wasShown);
        cloud.userId = "user1";
        games.isAuthenticated = true;
        // Raises the login event directly instead of signing in, so both passes of the loop can
        // start the fetch.
        Ondel::CloudAuthHelper::OnCloudLoginOutEvent.Invoke(true);
        // Answers the o probe only, which leaves the fetch of the node open while the loader is
        // checked.
        database.Deliver(1);
        ASSERT_EQ(RequestLines().back(), "Read u/user1") << "the node is being fetched";
        EXPECT_EQ(LoaderShows(), !wasShown);
        if (!wasShown) {
            EXPECT_EQ(Ondel::LoaderScript::Instance()->_text->text, "Checking your progress...");
        }
        database.Deliver();
        EXPECT_FALSE(LoaderShows());
    }
}

// One set of preferences before a merge and what they should be afterwards. The home screen flag
// is compared only when this is not the run's first merge, the notice was not shown before and the
// tracking question is settled.
struct NoticeCase {
    const char* name;
    bool isFirstMergeOfTheRun;
    bool wasShown;
    bool isATTDetermined;
    bool isDailyRewardDue;
    bool expectShown;
    bool expectOnHomeScreen;
};

// Adds the case parameter to the storage fixture, so each case runs with its own scene and fakes.
class RestoreNoticeTest : public StorageManagerTest,
                          public testing::WithParamInterface<NoticeCase> {};

TEST_P(RestoreNoticeTest, SettlesTheNotice) {
    const NoticeCase& c = GetParam();
    cloud.userId = "user1";
    games.isAuthenticated = true;
    Ondel::SocialHandler::isPreviousStatusChangedToSHowRestorePopup = c.isFirstMergeOfTheRun;
    Prefs::SetIsStorageRestorePopupShown(c.wasShown);
    Prefs::SetIsATTDetermined(c.isATTDetermined);
    Prefs::SetIsConsentAllowed(true);
    // Starts as the opposite of what is expected, so the check passes only if the merge really
    // writes the flag.
    Prefs::SetShowRestoredPopupOnHomeScreen(!c.expectOnHomeScreen);
    // Collected today is not due; no record at all is.
    const std::string node =
        c.isDailyRewardDue
            ? R"({"o": 1})"
            : R"({"o": 1, "dr": "2-)" +
                  std::to_string(Ondel::CommonUtils::CurrentDateOnlyInMillis()) + R"("})";

    // Hands the node text straight to the manager, so no sign-in or database read is involved.
    manager->OnUserDataFetched(node);

    EXPECT_EQ(Prefs::IsStorageRestorePopupShown(), c.expectShown);
    if (!c.isFirstMergeOfTheRun && !c.wasShown && c.isATTDetermined) {
        EXPECT_EQ(Prefs::ShowRestoredPopupOnHomeScreen(), c.expectOnHomeScreen);
    }
    // The sync is announced once in every case, whatever happens to the notice.
    EXPECT_EQ(syncedCount, 1);
}

// With the tracking question settled on a later merge, a due reward leaves the notice unshown and
// sets the home screen flag from false to true. With no reward due, the notice is marked shown and
// the flag goes from true to false.
INSTANTIATE_TEST_SUITE_P(
    Cases, RestoreNoticeTest,
    testing::Values(
        NoticeCase{"FirstMergeOfTheRunMarksItShown", true, false, false, true, true, false},
        NoticeCase{"DueRewardSendsItToTheHomeScreen", false, false, true, true, false, true},
        NoticeCase{"NoRewardDueShowsItNow", false, false, true, false, true, false},
        NoticeCase{"UnsettledTrackingQuestionWaits", false, false, false, false, false, false},
        NoticeCase{"ShownBeforeStaysShown", false, true, true, true, true, false}),
    Testing::CaseName());

TEST_F(StorageManagerTest, ABalanceChangeWhileGameServicesAreSignedOutWritesNothing) {
    SignInBoth();
    database.Deliver();
    const size_t before = database.requests.size();
    // Only the game services layer signs out. A write needs both layers, so the remaining cloud
    // user is not enough.
    games.isAuthenticated = false;
    ASSERT_TRUE(Ondel::CloudAuthHelper::IsLoggedIn()) << "the cloud user is still there";

    GameUserProfile::SetCoins(500);
    GameUserProfile::SetDailyRewardData("3-0");

    EXPECT_EQ(database.requests.size(), before);
}

TEST_F(StorageManagerTest, AServerBalanceOverwritesTheBalanceWithoutAWalletEvent) {
    database.SetOnServer("u/user1", Json::parse(R"({"o": 1, "e": {"c": 10}})"));
    SignInBoth();
    database.Deliver();
    ASSERT_EQ(GameUserProfile::Coins(), 10);
    int walletEvents = 0;
    const auto token = Ondel::CurrencyManager::OnCurrencyUpdated.Add([&](int) { ++walletEvents; });
    // Counted after the sign-in, whose own requests must not be mistaken for an echo of the server
    // change.
    const size_t before = database.requests.size();

    database.SetOnServer("u/user1/e/c", 999);
    database.Deliver();

    EXPECT_EQ(GameUserProfile::Coins(), 999);
    EXPECT_EQ(GameCoinKey(), 999) << "one balance: the game's key follows the server";
    EXPECT_EQ(walletEvents, 0);
    // Writing a received value back would send each server change round again as a new update.
    EXPECT_EQ(database.requests.size(), before) << "a server change is not written back";

    // The value arrives as text here, yet it must end up as the number 1 in the profile.
    database.SetOnServer("u/user1/e/ra", "1");
    database.Deliver();
    EXPECT_EQ(GameUserProfile::uData.e.ra, 1);
    // The handler refers to a local counter, so it must be gone before the test returns.
    Ondel::CurrencyManager::OnCurrencyUpdated.Remove(token);
}

TEST_F(StorageManagerTest, AnEmptiedBalanceNodeDoesNotReadAsZeroCoins) {
    database.SetOnServer("u/user1", Json::parse(R"({"o": 1, "e": {"c": 40, "ra": 0}})"));
    SignInBoth();
    database.Deliver();

    // Removes the field itself instead of setting it to 0. A missing balance must leave the 40
    // coins alone, both in the profile and in the stored key.
    database.root["u"]["user1"]["e"].erase("c");
    database.Deliver();

    EXPECT_EQ(GameUserProfile::Coins(), 40);
    EXPECT_EQ(GameCoinKey(), 40);
}

TEST_F(StorageManagerTest, TheListenersWatchTheBalanceAndRemoveAdsOnceEach) {
    cloud.userId = "user1";
    manager->ToggleOnUpdateListener(true);
    // Turning the listeners on twice must not add a second pair, or each server change would be
    // handled twice.
    manager->ToggleOnUpdateListener(true);
    EXPECT_EQ(database.ListenedPaths(), (std::vector<std::string>{"u/user1/e/c", "u/user1/e/ra"}));

    manager->ToggleOnUpdateListener(false);
    EXPECT_TRUE(database.ListenedPaths().empty());
}

TEST_F(StorageManagerTest, EveryWriteIsOneUpdateWithTheCommonFields) {
    cloud.userId = "user1";
    games.isAuthenticated = true;
    // The invested total comes from the profile, not from an argument, so it is set before the
    // write.
    GameUserProfile::SetInvestedCoin(30);

    manager->WriteCoins(200, 5);
    // The 200 goes to e/c and the profile's 30 to a/c; the second argument, 5, does not appear in
    // the body. Keys such as e/c are paths below the node, so one update reaches nested fields.
    EXPECT_EQ(LastUpdate(), Json::parse(R"({"o":1,"v":42,"ts":1766700000000,"e/c":200,"a/c":30})"));
    // One second later ts is 1000 higher: the time is taken anew for each write.
    clock.Advance(1000);
    manager->ResetPendingCoins();
    EXPECT_EQ(LastUpdate(), Json::parse(R"({"o":1,"v":42,"ts":1766700001000,"e/pc":0})"));
    manager->WriteDailyRewards("4-1766620800000");
    EXPECT_EQ(LastUpdate()["dr"], "4-1766620800000");

    GameUserProfile::SetInvestedCoin(0);
    manager->WriteCoins(201, 0);
    EXPECT_FALSE(LastUpdate().contains("a/c")) << "no invested total while it is 0";
    for (const auto& request : database.requests) EXPECT_EQ(request.path, "u/user1");
}

TEST_F(StorageManagerTest, TheRemoveAdsWriteIsOnlyForTheRemoveAdsProduct) {
    cloud.userId = "user1";
    games.isAuthenticated = true;

    // Both layers are signed in, so the product id is the only reason these calls write nothing.
    // The accepted id is the one set in SetUp.
    manager->WriteRemoveAds("com.ondel.android.brolt2.coins_pack");
    manager->WriteRemoveAds("");
    EXPECT_TRUE(database.requests.empty());

    manager->WriteRemoveAds(kRemoveAdsProduct);
    EXPECT_EQ(LastUpdate()["e/ra"], 1);
}

struct BadIdCase {
    const char* name;
    std::string userId;
};

// Runs each entry point of the manager with an id that cannot be part of a database path.
class BadUserIdTest : public StorageManagerTest, public testing::WithParamInterface<BadIdCase> {};

TEST_P(BadUserIdTest, MakesNoRequestAndIsLogged) {
    // Signed in on both layers, so a refusal can only be due to the id.
    cloud.userId = GetParam().userId;
    games.isAuthenticated = true;
    // Optionals tell a callback that answered false or empty text from one that was never called.
    std::optional<std::pair<int, bool>> created;
    std::optional<std::string> fetched;
    std::optional<bool> removed;

    manager->IsUserCreated(GetParam().userId, [&](int code, bool exists) {
        created = {code, exists};
    });
    manager->FetchCurrentUserData([&](const std::string& json) { fetched = json; });
    manager->WriteCoins(10, 0);
    manager->RemoveUserData([&](bool isDone) { removed = isDone; });
    manager->ToggleOnUpdateListener(true);
    // Would carry out any request that had slipped through, so the empty lists below mean
    // something.
    database.Deliver();

    EXPECT_TRUE(database.requests.empty());
    EXPECT_TRUE(database.ListenedPaths().empty());
    // A refused call still answers its callback, so a caller waiting for the result is not left
    // hanging.
    EXPECT_EQ(created, (std::pair<int, bool>{0, false}));
    EXPECT_EQ(fetched, "");
    EXPECT_EQ(removed, false);
    const std::vector<std::string> problems = TakeProblems();
    ASSERT_FALSE(problems.empty());
    // Every logged line must be about the id, so an unrelated problem cannot pass unnoticed.
    for (const std::string& line : problems) {
        EXPECT_NE(line.find("cannot name a node"), std::string::npos) << line;
    }
}

// With the id a/b the path would be u/a/b, which points at a child of another user's node. The
// other ids hold characters or dot names that are refused in the same way.
INSTANTIATE_TEST_SUITE_P(Ids, BadUserIdTest,
                         testing::Values(BadIdCase{"Slash", "a/b"}, BadIdCase{"DotDot", ".."},
                                         BadIdCase{"Dot", "."}, BadIdCase{"Hash", "a#b"},
                                         BadIdCase{"Dollar", "$x"}, BadIdCase{"Open", "x[0"},
                                         BadIdCase{"Close", "x]"}),
                         Testing::CaseName());

struct FailedReadCase {
    const char* name;
    CloudDatabaseResult::Status status;
};

// Runs both kinds of read against a database that answers with the given failure.
class FailedReadTest : public StorageManagerTest,
                       public testing::WithParamInterface<FailedReadCase> {};

TEST_P(FailedReadTest, EndsInAnEmptyResult) {
    cloud.userId = "user1";
    games.isAuthenticated = true;
    // The node does exist, so the negative results below come from the failure and not from a
    // missing node.
    database.SetOnServer("u/user1", Json::parse(R"({"o": 1})"));
    database.failWith = GetParam().status;
    std::optional<std::pair<int, bool>> created;
    std::optional<std::string> fetched;

    manager->IsUserCreated("user1", [&](int code, bool exists) { created = {code, exists}; });
    manager->FetchCurrentUserData([&](const std::string& json) { fetched = json; });
    database.Deliver();

    EXPECT_EQ(created, (std::pair<int, bool>{0, false}));
    EXPECT_EQ(fetched, "");
    EXPECT_EQ(TakeProblems().size(), 2u) << "each failure is logged";
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, FailedReadTest,
    testing::Values(FailedReadCase{"Faulted", CloudDatabaseResult::Status::Faulted},
                    FailedReadCase{"Cancelled", CloudDatabaseResult::Status::Cancelled}),
    Testing::CaseName());

TEST_F(StorageManagerTest, ReadingWithoutAccessGivesAnEmptyTextAtOnce) {
    // Only the cloud user is set, not the game services sign-in. The result is checked without a
    // Deliver(), so the callback must run inside the call.
    cloud.userId = "user1";
    std::optional<std::string> fetched;
    manager->FetchCurrentUserData([&](const std::string& json) { fetched = json; });
    EXPECT_EQ(fetched, "");
    EXPECT_TRUE(database.requests.empty());
}

TEST_F(StorageManagerTest, RemovingTheNode) {
    // Keeps every answer in order, so a missing, repeated or wrong callback shows up in the
    // comparison.
    std::vector<bool> answers;
    auto record = [&](bool isDone) { answers.push_back(isDone); };

    manager->RemoveUserData(record);
    database.Deliver();
    EXPECT_TRUE(database.requests.empty()) << "signed out: nothing removed";
    EXPECT_TRUE(answers.empty()) << "signed out: no callback";

    cloud.userId = "user1";
    // The user is now set, which leaves the closed database as the reason for silence.
    database.isOpen = false;
    manager->RemoveUserData(record);
    database.Deliver();
    EXPECT_TRUE(answers.empty()) << "no database: no callback";

    database.isOpen = true;
    database.SetOnServer("u/user1", Json::parse(R"({"o": 1})"));
    manager->RemoveUserData(record);
    EXPECT_TRUE(answers.empty()) << "the answer comes later";
    database.Deliver();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_TRUE(database.ValueAt("u/user1").is_null());

    // A failed removal does call back, with false, unlike the two refusals above.
    database.failWith = CloudDatabaseResult::Status::Faulted;
    manager->RemoveUserData(record);
    database.Deliver();
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    // The only problem of the whole test is this failure; the silent refusals logged nothing.
    EXPECT_EQ(TakeProblems().size(), 1u);
}

TEST_F(StorageManagerTest, AFailedWriteIsLoggedAndDropped) {
    cloud.userId = "user1";
    games.isAuthenticated = true;
    database.failWith = CloudDatabaseResult::Status::Faulted;

    manager->WriteCoins(5, 0);
    database.Deliver();
    // The database works again from here, so a write kept for a retry would show up as a second
    // request.
    database.failWith.reset();
    database.Deliver();

    EXPECT_EQ(database.requests.size(), 1u) << "no retry";
    const std::vector<std::string> problems = TakeProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("WriteCoins faulted"), std::string::npos) << problems[0];
}

TEST_F(StorageManagerTest, ASecondCopyLeavesTheFirstInChargeAndAGoneOneWritesNothing) {
    cloud.userId = "user1";
    games.isAuthenticated = true;
    Platform::Scene& scene = *TheEngine().Scenes().ActiveScene();
    scene.CreateGameObject("StorageManager").AddComponent<StorageManager>();
    // Gives the second copy a frame to start and find that the first is already in charge.
    Step();
    ASSERT_EQ(StorageManager::Instance(), manager);

    GameUserProfile::SetCoins(3);
    // Exactly one request: if both copies reacted to the coin change there would be two.
    EXPECT_EQ(database.requests.size(), 1u) << "the first copy still writes";

    manager->ToggleOnUpdateListener(true);
    Platform::Destroy(manager->gameObject());
    // The destroyed object is cleaned up during this step, and its listeners must go with it.
    Step();
    EXPECT_TRUE(database.ListenedPaths().empty());
    GameUserProfile::SetCoins(4);
    // The count has not moved, so the destroyed manager no longer reacts to balance changes.
    EXPECT_EQ(database.requests.size(), 1u);
}

}  // namespace
