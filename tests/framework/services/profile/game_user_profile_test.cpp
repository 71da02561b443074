#include "framework/services/profile/game_user_profile.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/services/prefs.h"
#include "framework/services/remote_config/iap_catalogue.h"
#include "platform/core/clock.h"
#include "platform/store/player_prefs.h"
#include "platform/store/preference_store.h"
#include "support/case_name.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

using Ondel::GameUserProfile;
using Ondel::Prefs;
using Ondel::UserProfile;
using Platform::PlayerPrefs;
using Platform::PreferenceStore;

// Every key of the stored profile, in its order, at the values of a new record.
constexpr const char* kDefaultJson =
    R"({"bs":{"s":0,"t":0,"a":0,"c":0,"w":0},"m":{"s":0,"t":0,"a":0,"c":0,"w":0},)"
    R"("t":{"w":0,"c":0,"p":0,"a":0,"ct":null},"a":{"c":0,"sb":0,"lb":0},)"
    R"("e":{"c":0,"ra":-1,"pc":0},"dr":"","v":0,"o":0,"ts":0,"BreakCountBestScore":0,)"
    R"("AllLineBreakCount":0,"InvestedCoin":0})";

class FakeSignIn final : public Ondel::ProfileSignIn {
public:
    bool IsLoggedIn() const override { return isLoggedIn; }
    std::string UserId() const override { return userId; }

    bool isLoggedIn = false;
    std::string userId;
};

/// Records each cloud write as one line.
class RecordingStorageSync final : public Ondel::ProfileStorageSync {
public:
    void WriteCoins(int balance, int currenlyUsed) override {
        writes.push_back("WriteCoins " + std::to_string(balance) + " " +
                         std::to_string(currenlyUsed));
    }
    void WriteRemoveAds(const std::string& productId) override {
        writes.push_back("WriteRemoveAds " + productId);
    }
    void ResetPendingCoins() override { writes.push_back("ResetPendingCoins"); }
    void WriteDailyRewards(const std::string& value) override {
        writes.push_back("WriteDailyRewards " + value);
    }

    std::vector<std::string> writes;
};

class GameUserProfileTest : public testing::Test {
protected:
    void SetUp() override {
        OpenStore();
        ResetStatics();
        Platform::Clock::Install(&clock);
        GameUserProfile::InstallStorageSync(&storageSync);
    }
    void TearDown() override {
        ResetStatics();
        Platform::Clock::Install(nullptr);
        PlayerPrefs::Install(nullptr);
    }

    void OpenStore() {
        store = PreferenceStore::Open(dir.Path());
        PlayerPrefs::Install(store.get());
    }
    /// As a killed process and a new start: a fresh store object on the same file, and the
    /// profile loaded anew.
    void Restart() {
        PlayerPrefs::Install(nullptr);
        store.reset();
        OpenStore();
        ResetStatics();
        GameUserProfile::InstallStorageSync(&storageSync);
    }
    static void ResetStatics() {
        GameUserProfile::Reset();
        Prefs::ResetRunFields();
        Ondel::IapCatalogue::Reset();
    }
    void SignIn(const std::string& userId) {
        signIn.isLoggedIn = true;
        signIn.userId = userId;
        GameUserProfile::InstallSignIn(&signIn);
    }

    Testing::TempDir dir;
    std::unique_ptr<PreferenceStore> store;
    Platform::ManualClock clock{1'700'000'000'000};
    FakeSignIn signIn;
    RecordingStorageSync storageSync;
};

UserProfile EveryMemberSet() {
    UserProfile profile;
    profile.bs = {1, 2, 3, 4, 5};
    profile.m = {6, 7, 8, 9, 2};
    profile.t = {1, 0, 1, 0, "c"};
    profile.a = {11, 12, 13};
    profile.e = {1234, 1, 0};
    profile.dr = "4-1699920000000";
    profile.v = 14;
    profile.o = 1;
    profile.ts = 1699999999999;
    profile.BreakCountBestScore = 15;
    profile.AllLineBreakCount = 16;
    profile.InvestedCoin = 17;
    return profile;
}

TEST_F(GameUserProfileTest, FirstStartSavesTheFullDefaultJsonUnderTheGuestKey) {
    ASSERT_EQ(Prefs::GuestProfile(), "");

    GameUserProfile::Instance();

    EXPECT_EQ(Prefs::GuestProfile(), kDefaultJson);
    EXPECT_EQ(GameUserProfile::GetJsonData(), kDefaultJson);
    EXPECT_EQ(GameUserProfile::uData.e.ra, -1);
    EXPECT_EQ(GameUserProfile::DailyRewardData(), "");
    EXPECT_FALSE(GameUserProfile::uData.t.ct.has_value());
    EXPECT_TRUE(GameUserProfile::isGuest);
}

TEST_F(GameUserProfileTest, EveryMemberSurvivesAKilledProcess) {
    GameUserProfile::Instance();
    GameUserProfile::uData = EveryMemberSet();
    GameUserProfile::SaveJson();
    const std::string written = GameUserProfile::GetJsonData();

    Restart();
    GameUserProfile::Instance();

    EXPECT_EQ(GameUserProfile::GetJsonData(), written);
    EXPECT_EQ(GameUserProfile::uData.t.ct, "c");
    EXPECT_EQ(GameUserProfile::uData.ts, 1699999999999);
    EXPECT_EQ(GameUserProfile::Coins(), 1234);
    EXPECT_EQ(GameUserProfile::DailyRewardData(), "4-1699920000000");
    EXPECT_EQ(GameUserProfile::uData.InvestedCoin, 17);
    EXPECT_EQ(GameUserProfile::uData.a.lb, 13);
    EXPECT_EQ(GameUserProfile::uData.bs.w, 5);
}

TEST_F(GameUserProfileTest, ReadsAProfileWrittenInAnotherKeyOrderWithFloatNumbersAndUnknownKeys) {
    // Another writer of the same format: the keys by name, whole numbers as 3.0, extra keys.
    Prefs::SetGuestProfile(
        R"({"InvestedCoin": 3, "e": {"pc": 0, "ra": 1, "c": 77.0}, "dr": "2-86400000",)"
        R"( "t": {"ct": "w", "w": 1}, "extra": {"x": 1}, "ts": 1700000000123})");

    GameUserProfile::Instance();

    EXPECT_EQ(GameUserProfile::Coins(), 77);
    EXPECT_EQ(GameUserProfile::uData.e.ra, 1);
    EXPECT_EQ(GameUserProfile::uData.t.ct, "w");
    EXPECT_EQ(GameUserProfile::uData.t.w, 1);
    EXPECT_EQ(GameUserProfile::uData.ts, 1700000000123);
    EXPECT_EQ(GameUserProfile::DailyRewardData(), "2-86400000");
    EXPECT_EQ(GameUserProfile::uData.InvestedCoin, 3);
    // Absent keys keep their defaults, and the next save writes our order.
    EXPECT_EQ(GameUserProfile::uData.m.s, 0);
    EXPECT_EQ(Prefs::GuestProfile().rfind(R"({"bs":)", 0), 0u);
}

TEST_F(GameUserProfileTest, GuestLoadMergesPendingCoinsAndMarksTheTutorialCongratulated) {
    Prefs::SetGuestProfile(R"({"e": {"c": 10, "pc": 50}, "m": {"w": 1}})");

    GameUserProfile::Instance();

    EXPECT_EQ(GameUserProfile::Coins(), 60);
    EXPECT_EQ(GameUserProfile::AddPendingCoins(), 0);
    EXPECT_EQ(GameUserProfile::uData.m.w, 2);
    auto saved = nlohmann::json::parse(Prefs::GuestProfile());
    EXPECT_EQ(saved["e"]["c"], 60);
    EXPECT_EQ(saved["e"]["pc"], 0);
    EXPECT_EQ(saved["m"]["w"], 2);
    EXPECT_TRUE(storageSync.writes.empty()) << "a guest writes nothing to the cloud";
}

TEST_F(GameUserProfileTest, PendingCoinsPastTheIntRangeStopAtItsEnd) {
    Prefs::SetGuestProfile(R"({"e": {"c": 2147483000, "pc": 5000}})");
    EXPECT_EQ(GameUserProfile::Coins(), 2147483647);
}

struct BrokenCase {
    const char* name;
    const char* text;
};

const BrokenCase kBrokenCases[] = {
    {"Garbage", "\x01garbage{{"},
    {"Truncated", R"({"bs":{"s":0,"t":0,"a":0,"c":0,"w":0},"m":{"s":0,"t")"},
    {"TextForCoins", R"({"e": {"c": "ten"}})"},
    {"NullEconomy", R"({"e": null})"},
    {"NullCoins", R"({"e": {"c": null}})"},
    {"NumberForTheTheme", R"({"t": {"ct": 5}})"},
    {"FractionForAnInt", R"({"v": 1.5})"},
    {"TimeBeyondInt64", R"({"ts": 1e30})"},
    {"AnArray", "[1, 2]"},
    {"JsonNull", "null"},
};

class BrokenProfileTest : public GameUserProfileTest,
                          public testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenProfileTest, LoadsANewRecordAndKeepsTheTextAside) {
    Testing::LogCapture log;
    Prefs::SetGuestProfile(GetParam().text);

    GameUserProfile::Instance();

    EXPECT_EQ(GameUserProfile::GetJsonData(), kDefaultJson);
    EXPECT_EQ(Prefs::GuestProfile(), kDefaultJson);
    EXPECT_EQ(PlayerPrefs::GetString("k_GuestProfile.broken"), GetParam().text);
    EXPECT_TRUE(log.HasLineContaining(Platform::LogLevel::Warning, "k_GuestProfile.broken"));
}

INSTANTIATE_TEST_SUITE_P(Texts, BrokenProfileTest, testing::ValuesIn(kBrokenCases),
                         Testing::CaseName());

TEST_F(GameUserProfileTest, AnIntLeftUnderTheProfileKeyIsKeptAsText) {
    Testing::LogCapture log;
    PlayerPrefs::SetInt("k_GuestProfile", 5);

    GameUserProfile::Instance();

    EXPECT_EQ(PlayerPrefs::GetString("k_GuestProfile.broken"), "5");
    EXPECT_EQ(Prefs::GuestProfile(), kDefaultJson);
}

TEST_F(GameUserProfileTest, ASecondBrokenTextDoesNotReplaceTheFirst) {
    Testing::LogCapture log;
    Prefs::SetGuestProfile("first broken");
    GameUserProfile::Instance();
    Restart();
    Prefs::SetGuestProfile("first broken");
    GameUserProfile::Instance();
    Restart();
    Prefs::SetGuestProfile("second broken");
    GameUserProfile::Instance();

    EXPECT_EQ(PlayerPrefs::GetString("k_GuestProfile.broken"), "first broken");
    EXPECT_EQ(PlayerPrefs::GetString("k_GuestProfile.broken-2"), "second broken");
    EXPECT_FALSE(PlayerPrefs::HasKey("k_GuestProfile.broken-3"));
}

TEST_F(GameUserProfileTest, ABrokenSignedInProfileIsKeptUnderItsOwnKey) {
    Testing::LogCapture log;
    Prefs::SetPlayerProfile("user1", R"({"a": {"c": "x"}})");
    SignIn("user1");

    GameUserProfile::SyncDataAfterLogin(R"({"e": {"c": 5}})");

    EXPECT_EQ(PlayerPrefs::GetString("k_user1.broken"), R"({"a": {"c": "x"}})");
    EXPECT_EQ(GameUserProfile::Coins(), 5);
    EXPECT_EQ(nlohmann::json::parse(Prefs::GetPlayerProfile("user1"))["e"]["c"], 5);
}

TEST_F(GameUserProfileTest, SignInMergeAddsPendingCoinsOnceAndClearsThemOnTheServer) {
    SignIn("user1");
    GameUserProfile::Instance();
    const std::string guestBefore = Prefs::GuestProfile();

    GameUserProfile::SyncDataAfterLogin(R"({"e": {"c": 120, "pc": 30}})");

    EXPECT_FALSE(GameUserProfile::isGuest);
    EXPECT_EQ(GameUserProfile::Coins(), 150);
    EXPECT_EQ(storageSync.writes,
              (std::vector<std::string>{"WriteCoins 150 -1", "ResetPendingCoins"}));
    EXPECT_EQ(PlayerPrefs::GetInt(std::string(GameUserProfile::GameCoinKey)), 150)
        << "the game's key is the balance: it takes the pending coins too";
    EXPECT_EQ(nlohmann::json::parse(Prefs::GetPlayerProfile("user1"))["e"]["c"], 150);
    EXPECT_EQ(Prefs::GuestProfile(), guestBefore) << "the guest profile is not merged";
    EXPECT_EQ(Prefs::AdsLastDisplayedInterstitial(), 1'700'000'000'000);
}

TEST_F(GameUserProfileTest, SignInMergeKeepsLocalValuesForKeysTheCloudLacks) {
    Prefs::SetPlayerProfile("user1",
                            R"({"a": {"c": 7, "sb": 1}, "e": {"c": 40, "ra": 1}, "dr": "2-5"})");
    SignIn("user1");

    GameUserProfile::SyncDataAfterLogin(R"({"a": {"sb": "4", "lb": "many"}, "e": {"c": "lots"}})");

    EXPECT_EQ(GameUserProfile::uData.a.c, 7);
    EXPECT_EQ(GameUserProfile::uData.a.sb, 4);
    EXPECT_EQ(GameUserProfile::uData.a.lb, 0) << "a number that does not parse is 0";
    EXPECT_EQ(GameUserProfile::Coins(), 0);
    EXPECT_EQ(GameUserProfile::uData.e.ra, 1);
    EXPECT_EQ(GameUserProfile::DailyRewardData(), "2-5");
    EXPECT_TRUE(storageSync.writes.empty()) << "no pending coins, no cloud write";
}

TEST_F(GameUserProfileTest, ZeroPendingCoinsStillRewriteTheBalance) {
    SignIn("user1");
    GameUserProfile::SyncDataAfterLogin(R"({"e": {"pc": 0}})");
    EXPECT_EQ(storageSync.writes,
              (std::vector<std::string>{"WriteCoins 0 -1", "ResetPendingCoins"}));
}

TEST_F(GameUserProfileTest, CloudNodeThatIsNotAJsonObjectChangesNothing) {
    Prefs::SetPlayerProfile("user1", R"({"e": {"c": 40}})");
    SignIn("user1");
    for (const char* node : {"", "not json", "null", "[1]", "42"}) {
        GameUserProfile::SyncDataAfterLogin(node);
        EXPECT_EQ(GameUserProfile::Coins(), 40) << node;
    }
    EXPECT_TRUE(storageSync.writes.empty());
}

struct DailyRewardMergeCase {
    const char* name;
    const char* cloudDr;  // JSON value
    const char* expected;
};

const DailyRewardMergeCase kDailyRewardMerges[] = {
    {"DayAndTime", R"("3-1699920000000")", "3-1699920000000"},
    {"NoDashIsIgnored", R"("3")", "1-86400000"},
    {"NumberIsIgnored", "7", "1-86400000"},
    {"PartsThatAreNotNumbersAreZero", R"("x-later")", "0-0"},
    {"LeadingZerosAreDropped", R"("03-0086400000")", "3-86400000"},
};

class DailyRewardMergeTest : public GameUserProfileTest,
                             public testing::WithParamInterface<DailyRewardMergeCase> {};

TEST_P(DailyRewardMergeTest, StoresTheCloudDayAndTime) {
    Prefs::SetPlayerProfile("user1", R"({"dr": "1-86400000"})");
    SignIn("user1");

    GameUserProfile::SyncDataAfterLogin(std::string(R"({"dr": )") + GetParam().cloudDr + "}");

    EXPECT_EQ(GameUserProfile::DailyRewardData(), GetParam().expected);
    EXPECT_EQ(nlohmann::json::parse(Prefs::GetPlayerProfile("user1"))["dr"], GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, DailyRewardMergeTest, testing::ValuesIn(kDailyRewardMerges),
                         Testing::CaseName());

TEST_F(GameUserProfileTest, SaveAfterACloudSignOutGoesToTheEmptyUserKey) {
    SignIn("user1");
    GameUserProfile::SyncDataAfterLogin("{}");
    signIn.isLoggedIn = false;
    signIn.userId = "";

    GameUserProfile::SetCoins(9);

    EXPECT_FALSE(GameUserProfile::isGuest);
    EXPECT_EQ(nlohmann::json::parse(Prefs::GetPlayerProfile(""))["e"]["c"], 9);
    EXPECT_TRUE(storageSync.writes.empty()) << "signed out: nothing goes to the cloud";
}

TEST_F(GameUserProfileTest, NobodyIsSignedInWithoutASignIn) {
    GameUserProfile::InstallSignIn(nullptr);
    EXPECT_FALSE(GameUserProfile::IsLoggedIn());
    GameUserProfile::SetCoins(3);
    GameUserProfile::SetDailyRewardData("1-0");
    EXPECT_TRUE(storageSync.writes.empty());
}

TEST_F(GameUserProfileTest, CoinsAndDailyRewardsOfASignedInPlayerAreWrittenToTheCloud) {
    SignIn("user1");
    GameUserProfile::SyncDataAfterLogin("{}");
    GameUserProfile::SetInvestedCoin(25);

    GameUserProfile::SetCoins(80);
    GameUserProfile::SetDailyRewardData("");
    GameUserProfile::SetDailyRewardData("5-1699920000000");

    EXPECT_EQ(storageSync.writes,
              (std::vector<std::string>{"WriteCoins 80 25", "WriteDailyRewards 5-1699920000000"}));
    auto saved = nlohmann::json::parse(Prefs::GetPlayerProfile("user1"));
    EXPECT_EQ(saved["e"]["c"], 80);
    EXPECT_EQ(saved["a"]["c"], 25);
    EXPECT_EQ(saved["dr"], "5-1699920000000");
}

struct RemoveAdsCase {
    const char* name;
    bool state;
    bool isRemoveAdsProduct;
    const char* otherKey;
    int expectedRa;
    int expectedAdsRemovedBy;
};

const RemoveAdsCase kRemoveAdsCases[] = {
    {"StateFalseDoesNothing", false, true, "", -1, -1},
    {"RemoveAdsProduct", true, true, "", 1, 1},
    {"OtherProduct", true, false, "com.ondel.android.brolt2.gems_pack_1", 0, 0},
    {"EmptyKey", true, false, "", 0, 0},
};

class RemoveAdsTest : public GameUserProfileTest,
                      public testing::WithParamInterface<RemoveAdsCase> {};

TEST_P(RemoveAdsTest, SetsTheProfileAndThePreference) {
    const RemoveAdsCase& row = GetParam();
    SignIn("user1");
    GameUserProfile::SyncDataAfterLogin("{}");
    const std::string key =
        row.isRemoveAdsProduct ? Ondel::IapCatalogue::RemoveAdsKey() : row.otherKey;

    GameUserProfile::SetRemoveAds(row.state, key);

    EXPECT_EQ(GameUserProfile::uData.e.ra, row.expectedRa);
    EXPECT_EQ(Prefs::AdsRemovedBy(), row.expectedAdsRemovedBy);
    EXPECT_EQ(GameUserProfile::IsAdsRemoved(), row.expectedAdsRemovedBy == 1);
    EXPECT_EQ(nlohmann::json::parse(Prefs::GetPlayerProfile("user1"))["e"]["ra"], row.expectedRa);
    if (row.state) {
        EXPECT_EQ(storageSync.writes, std::vector<std::string>{"WriteRemoveAds " + key});
    } else {
        EXPECT_TRUE(storageSync.writes.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, RemoveAdsTest, testing::ValuesIn(kRemoveAdsCases),
                         Testing::CaseName());

TEST_F(GameUserProfileTest, DeleteAllDataReturnsToAnEmptyGuest) {
    Prefs::SetGuestProfile(R"({"e": {"c": 11}})");
    SignIn("user1");
    GameUserProfile::SyncDataAfterLogin(R"({"e": {"c": 99}})");

    GameUserProfile::DeleteAllData("user1");

    EXPECT_TRUE(GameUserProfile::isGuest);
    EXPECT_EQ(GameUserProfile::Coins(), 0);
    EXPECT_EQ(Prefs::GetPlayerProfile("user1"), "");
    EXPECT_EQ(Prefs::GuestProfile(), kDefaultJson);
}

TEST_F(GameUserProfileTest, CloudListenersChangeOnlyASignedInProfile) {
    GameUserProfile::OnCoinsUpdatedListener(500);
    GameUserProfile::OnRemoveAdsUpdatedListener(1);
    EXPECT_EQ(GameUserProfile::Coins(), 0) << "a guest ignores cloud balance changes";
    EXPECT_EQ(PlayerPrefs::GetInt(std::string(GameUserProfile::GameCoinKey)), 0);
    EXPECT_EQ(GameUserProfile::uData.e.ra, -1);

    SignIn("user1");
    GameUserProfile::SyncDataAfterLogin("{}");
    GameUserProfile::OnCoinsUpdatedListener(500);
    GameUserProfile::OnRemoveAdsUpdatedListener(1);
    GameUserProfile::OnDailyRewardsListener("");
    GameUserProfile::OnDailyRewardsListener("6-0");
    GameUserProfile::OnAchivementListener(R"({"c": 3, "sb": "8", "other": 1})");
    GameUserProfile::OnAchivementListener("not json");

    auto saved = nlohmann::json::parse(Prefs::GetPlayerProfile("user1"));
    EXPECT_EQ(saved["e"]["c"], 500);
    EXPECT_EQ(PlayerPrefs::GetInt(std::string(GameUserProfile::GameCoinKey)), 500)
        << "the game's key is the balance the server set";
    EXPECT_EQ(saved["e"]["ra"], 1);
    EXPECT_EQ(saved["dr"], "6-0");
    EXPECT_EQ(saved["a"], nlohmann::json::parse(R"({"c": 3, "sb": 8, "lb": 0})"));
    EXPECT_TRUE(storageSync.writes.empty()) << "cloud changes are not written back";
}

}  // namespace
