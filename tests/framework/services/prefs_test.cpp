#include "framework/services/prefs.h"

#include <gtest/gtest.h>

#include <cctype>

#include "platform/store/player_prefs.h"
#include "platform/store/preference_store.h"
#include "support/files.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

using Ondel::Prefs;
using Platform::PlayerPrefs;
using Platform::PreferenceKind;
using Platform::PreferenceStore;

class PrefsTest : public testing::Test {
protected:
    void SetUp() override {
        store = PreferenceStore::Open(dir.Path());
        PlayerPrefs::Install(store.get());
        Prefs::ResetRunFields();
    }
    void TearDown() override {
        PlayerPrefs::Install(nullptr);
        Prefs::ResetRunFields();
    }

    Testing::TempDir dir;
    std::unique_ptr<PreferenceStore> store;
};

struct FlagCase {
    const char* key;
    bool (*get)();
    void (*set)(bool);
    bool defaultValue;
};

const FlagCase kFlags[] = {
    {"k_IsVibrationEnabled", Prefs::IsVibrationEnabled, Prefs::SetIsVibrationEnabled, true},
    {"k_IsSoundEnabled", Prefs::IsSoundEnabled, Prefs::SetIsSoundEnabled, true},
    {"k_IsMusicEnabled", Prefs::IsMusicEnabled, Prefs::SetIsMusicEnabled, true},
    {"k_IsNotificationEnabled", Prefs::IsNotificationEnabled, Prefs::SetIsNotificationEnabled,
     true},
    {"consentVerified", Prefs::IsConsentVerified, Prefs::SetIsConsentVerified, false},
    {"consentAllowed", Prefs::IsConsentAllowed, Prefs::SetIsConsentAllowed, false},
    {"k_IsATTDetermined", Prefs::IsATTDetermined, Prefs::SetIsATTDetermined, false},
    {"k_IsRateUsRated", Prefs::IsRateUsRated, Prefs::SetIsRateUsRated, false},
    {"k_IsFTU", Prefs::IsFTU, Prefs::SetIsFTU, false},
    {"k_IsStorageRestorePopupShown", Prefs::IsStorageRestorePopupShown,
     Prefs::SetIsStorageRestorePopupShown, false},
    {"k_IsAdsRemovedPopupShow", Prefs::IsAdsRemovedPopupShown, Prefs::SetIsAdsRemovedPopupShown,
     false},
    {"k_IsAllAcivementStatusFetched", Prefs::IsAllAcivementStatusFetched,
     Prefs::SetIsAllAcivementStatusFetched, false},
    {"kk_HasLanguageSelected", Prefs::HasLanguageSelected, Prefs::SetHasLanguageSelected, false},
};

void ExpectEveryValueAtItsDefault() {
    for (const auto& flag : kFlags) {
        EXPECT_EQ(flag.get(), flag.defaultValue) << flag.key;
    }
    EXPECT_EQ(Prefs::RateUsValidation(), "");
    EXPECT_EQ(Prefs::GuestProfile(), "");
    EXPECT_EQ(Prefs::GetPlayerProfile("user42"), "");
    EXPECT_EQ(Prefs::GetPlayerProfile(Prefs::EditorCloudUserId), "");
    EXPECT_EQ(Prefs::AdsRemovedBy(), -1);
    EXPECT_EQ(Prefs::GameLanguage(), "English");
}

TEST_F(PrefsTest, FreshInstallReadsEveryDefault) {
    ExpectEveryValueAtItsDefault();
    EXPECT_TRUE(store->Entries().empty()) << "reading must not write defaults";
}

TEST_F(PrefsTest, EachFlagIsStoredAsOneOrZeroUnderItsKey) {
    for (const auto& flag : kFlags) {
        SCOPED_TRACE(flag.key);
        flag.set(!flag.defaultValue);
        EXPECT_EQ(store->KindOf(flag.key), PreferenceKind::Int);
        EXPECT_EQ(store->GetInt(flag.key, 99), flag.defaultValue ? 0 : 1);
        EXPECT_EQ(flag.get(), !flag.defaultValue);
        flag.set(flag.defaultValue);
        EXPECT_EQ(store->GetInt(flag.key, 99), flag.defaultValue ? 1 : 0);
        EXPECT_EQ(flag.get(), flag.defaultValue);
    }
}

TEST_F(PrefsTest, AFlagReadsTrueOnlyWhenItsIntIsOne) {
    const int storedValues[] = {1, 0, -1, 2, 100};
    for (const auto& flag : kFlags) {
        for (int stored : storedValues) {
            store->SetInt(flag.key, stored);
            EXPECT_EQ(flag.get(), stored == 1) << flag.key << " = " << stored;
        }
        // A string under a flag's key is no int at all: the flag reads its default.
        store->SetString(flag.key, "1");
        EXPECT_EQ(flag.get(), flag.defaultValue) << flag.key << " holding a string";
    }
}

TEST_F(PrefsTest, AdsRemovedByKeepsTheStoredSource) {
    EXPECT_FALSE(store->HasKey("kk_IsAdsRemoved"));
    for (int source : {0, 1, -1}) {
        Prefs::SetAdsRemovedBy(source);
        EXPECT_EQ(store->GetInt("kk_IsAdsRemoved", 99), source);
        EXPECT_EQ(Prefs::AdsRemovedBy(), source);
    }
}

TEST_F(PrefsTest, StringValuesAreStoredUnderTheirKeys) {
    Prefs::SetRateUsValidation("0101");
    Prefs::SetGuestProfile("{\"coins\":5}");
    Prefs::SetGameLanguage("Spanish");
    EXPECT_EQ(store->KindOf("k_RateUsValidation"), PreferenceKind::String);
    EXPECT_EQ(store->GetString("k_RateUsValidation"), "0101");
    EXPECT_EQ(store->GetString("k_GuestProfile"), "{\"coins\":5}");
    EXPECT_EQ(store->GetString("kk_GameLanguage"), "Spanish");
    EXPECT_EQ(Prefs::RateUsValidation(), "0101");
    EXPECT_EQ(Prefs::GuestProfile(), "{\"coins\":5}");
    EXPECT_EQ(Prefs::GameLanguage(), "Spanish");
}

TEST_F(PrefsTest, PlayerProfileLivesUnderKPrefixAndTheUserId) {
    Prefs::SetPlayerProfile("abc123", "{\"id\":\"abc123\"}");
    Prefs::SetPlayerProfile(Prefs::EditorCloudUserId, "{\"id\":\"editor\"}");
    EXPECT_EQ(store->GetString("k_abc123"), "{\"id\":\"abc123\"}");
    EXPECT_EQ(store->GetString("k_" + std::string(Prefs::EditorCloudUserId)),
              "{\"id\":\"editor\"}");
    EXPECT_EQ(Prefs::GetPlayerProfile("abc123"), "{\"id\":\"abc123\"}");
    EXPECT_EQ(Prefs::GetPlayerProfile("abc1234"), "");
    EXPECT_EQ(Prefs::GuestProfile(), "");
}

TEST_F(PrefsTest, AfterTheStoreIsClearedEveryValueReadsItsDefault) {
    for (const auto& flag : kFlags) flag.set(!flag.defaultValue);
    Prefs::SetRateUsValidation("1");
    Prefs::SetGuestProfile("{}");
    Prefs::SetPlayerProfile("user42", "{}");
    Prefs::SetPlayerProfile(Prefs::EditorCloudUserId, "{}");
    Prefs::SetAdsRemovedBy(1);
    Prefs::SetGameLanguage("French");
    PlayerPrefs::SetInt(Prefs::ConsentRequiredKey, 1);

    PlayerPrefs::DeleteAll();

    ExpectEveryValueAtItsDefault();
    EXPECT_FALSE(PlayerPrefs::HasKey(Prefs::ConsentRequiredKey));
}

TEST_F(PrefsTest, SettersReachTheFileAtOnce) {
    Prefs::SetIsSoundEnabled(false);
    Prefs::SetGameLanguage("German");
    Prefs::SetPlayerProfile("user42", "{\"gems\":3}");
    // Another connection reads only what is committed; this one stays open.
    auto reader = PreferenceStore::Open(dir.Path());
    EXPECT_EQ(reader->GetInt("k_IsSoundEnabled", 99), 0);
    EXPECT_EQ(reader->GetString("kk_GameLanguage"), "German");
    EXPECT_EQ(reader->GetString("k_user42"), "{\"gems\":3}");
}

TEST_F(PrefsTest, RunFieldsStartFreshOnEachBootAndAreNeverStored) {
    auto expectInitial = [] {
        EXPECT_EQ(Prefs::AdsLastDisplayedInterstitial(), 0);
        EXPECT_EQ(Prefs::CurrentCanvasOrder(), 0);
        EXPECT_FALSE(Prefs::ShowRestoredPopupOnHomeScreen());
        std::string appKey = Prefs::MediationAppKey();
        EXPECT_EQ(appKey.size(), 9u);
        for (char digit : appKey) EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(digit)));
    };
    expectInitial();

    Prefs::SetAdsLastDisplayedInterstitial(1700000000123);
    Prefs::SetCurrentCanvasOrder(7);
    Prefs::SetShowRestoredPopupOnHomeScreen(true);
    Prefs::SetMediationAppKey("1a2b3c4d5");
    EXPECT_EQ(Prefs::AdsLastDisplayedInterstitial(), 1700000000123);
    EXPECT_EQ(Prefs::CurrentCanvasOrder(), 7);
    EXPECT_TRUE(Prefs::ShowRestoredPopupOnHomeScreen());
    EXPECT_EQ(Prefs::MediationAppKey(), "1a2b3c4d5");
    EXPECT_TRUE(store->Entries().empty());

    Prefs::ResetRunFields();
    expectInitial();
}

}  // namespace
