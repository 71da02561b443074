/*
 * Tests how App::LoadServiceConfiguration turns a JSON file into settings, and how it treats files
 * and values it cannot use. Each test writes a file into a temporary directory, loads it and
 * compares the outcome. That outcome arrives by two routes: some settings sit in the returned
 * ServiceConfiguration, while the mediation key, the ad units and the licence key land in static
 * state of other classes. Rejected input is checked from both sides, by the default that stays in
 * place and by the number of warnings in the captured log.
 */
#include "app/app_config.h"

#include <gtest/gtest.h>

#include "framework/base/constants.h"
#include "framework/monetization/iap_manager.h"
#include "framework/services/prefs.h"
#include "game/monetization/ad_network_manager.h"
#include "support/files.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

class AppConfigTest : public testing::Test {
protected:
    // Loading writes to statics that outlive the fixture, so they are put back after each test.
    // Otherwise the "b-1" banner id from one test could still be there when another expects the
    // built-in default.
    void TearDown() override {
        Ondel::Constants::ResetConfiguration();
        Ondel::Prefs::ResetRunFields();
        Brolt::AdNetworkManager::SetDefaults({});
        Ondel::IAPManager::googleAPIKey.clear();
    }
    // GoogleTest builds a new fixture for each test, so each one starts with its own directory and
    // file names cannot clash between tests.
    Testing::TempDir dir;
};

TEST_F(AppConfigTest, ReadsOfflineAndTheMediationKey) {
    Testing::WriteFile(dir.File("config.json"),
                       R"({"Offline": true, "MediationAppKey": "abcdef123"})");
    EXPECT_TRUE(App::LoadServiceConfiguration(dir.File("config.json")).isOffline);
    EXPECT_EQ(Ondel::Prefs::MediationAppKey(), "abcdef123");
}

TEST_F(AppConfigTest, AdConsentRequiredIsReadAndDefaultsToFalse) {
    struct Case {
        const char* name;
        const char* content;
        bool isRequired;
        // Exact number expected, so a needless extra warning fails the case as surely as a missing
        // one.
        int warnings;
    };
    // Only a JSON boolean counts. The text "true" is not converted, and an explicit null differs
    // from an absent key: both give false, but null costs one warning and absence none.
    const Case cases[] = {{"absent", "{}", false, 0},
                          {"true", R"({"AdConsentRequired": true})", true, 0},
                          {"false", R"({"AdConsentRequired": false})", false, 0},
                          {"text", R"({"AdConsentRequired": "true"})", false, 1},
                          {"null", R"({"AdConsentRequired": null})", false, 1}};
    for (const Case& entry : cases) {
        std::string path = dir.File(std::string(entry.name) + ".json");
        Testing::WriteFile(path, entry.content);
        // Created inside the loop, just before the load, so the count belongs to this case alone
        // and does not add up over the table.
        Testing::LogCapture log{"app"};
        App::ServiceConfiguration configuration = App::LoadServiceConfiguration(path);
        EXPECT_EQ(configuration.isAdConsentRequired, entry.isRequired) << entry.name;
        EXPECT_FALSE(configuration.isOffline) << entry.name;
        EXPECT_EQ(log.CountAtLeast(Platform::LogLevel::Warning), entry.warnings) << entry.name;
    }
}

TEST_F(AppConfigTest, AdvertKeysSetTheSandboxAndTheAdUnits) {
    // Zero for AdRewardedSeconds is deliberate: it is the lowest duration and must be taken as a
    // real value, whereas a negative time is refused in the next test.
    Testing::WriteFile(dir.File("ads.json"), R"({
        "AdFill": 0.25, "AdLoadSeconds": 2, "AdOpenFails": true,
        "AdInterstitialSeconds": 3.5, "AdRewardedSeconds": 0,
        "EnableTestAds": false,
        "AdUnitIds": {"Banner": "b-1", "Interstitial": "i-1", "Rewarded": "r-1"}})");
    const Platform::SandboxAdSettings ads =
        App::LoadServiceConfiguration(dir.File("ads.json")).adSettings;
    EXPECT_FLOAT_EQ(ads.fill, 0.25f);
    EXPECT_FLOAT_EQ(ads.loadSeconds, 2.0f);
    EXPECT_TRUE(ads.isOpenFailing);
    EXPECT_FLOAT_EQ(ads.interstitialSeconds, 3.5f);
    EXPECT_FLOAT_EQ(ads.rewardedSeconds, 0.0f);
    // Ad units are not part of the returned configuration; the load stores them in
    // AdNetworkManager, so they are read back from there.
    const Brolt::AdNetworkDefaults& units = Brolt::AdNetworkManager::Defaults();
    EXPECT_FALSE(units.enableTestAds);
    EXPECT_EQ(units.bannerId, "b-1");
    EXPECT_EQ(units.interstitialId, "i-1");
    EXPECT_EQ(units.rewardedId, "r-1");
}

TEST_F(AppConfigTest, BadAdvertValuesKeepTheirDefaultsAndSaySo) {
    struct Case {
        const char* name;
        const char* content;
    };
    // Each entry holds a single bad value, which is why one warning is expected per case. They
    // cover a fill outside its range (1.5), a negative time, and wrong JSON types, including the
    // number 1 where a boolean is needed.
    const Case cases[] = {{"fill above one", R"({"AdFill": 1.5})"},
                          {"negative latency", R"({"AdLoadSeconds": -1})"},
                          {"fill as text", R"({"AdFill": "half"})"},
                          {"open failure as number", R"({"AdOpenFails": 1})"},
                          {"units as text", R"({"AdUnitIds": "b-1"})"}};
    // Expected values come from a default-constructed struct rather than literals, so changing a
    // default does not break this test.
    const Platform::SandboxAdSettings defaults;
    for (const Case& entry : cases) {
        std::string path = dir.File("bad.json");
        Testing::WriteFile(path, entry.content);
        Testing::LogCapture log{"app"};
        const Platform::SandboxAdSettings ads = App::LoadServiceConfiguration(path).adSettings;
        EXPECT_FLOAT_EQ(ads.fill, defaults.fill) << entry.name;
        EXPECT_FLOAT_EQ(ads.loadSeconds, defaults.loadSeconds) << entry.name;
        EXPECT_FALSE(ads.isOpenFailing) << entry.name;
        EXPECT_EQ(Brolt::AdNetworkManager::Defaults().bannerId, Brolt::AdNetworkDefaults{}.bannerId)
            << entry.name;
        EXPECT_EQ(log.CountAtLeast(Platform::LogLevel::Warning), 1) << entry.name;
    }
}

TEST_F(AppConfigTest, TheSandboxStoresOutcomeAndCurrencyAreReadAndBadValuesIgnored) {
    using Platform::SandboxStoreOutcome;
    struct Case {
        const char* name;
        const char* content;
        SandboxStoreOutcome outcome;
        const char* currency;
        int warnings;
    };
    // The two keys are judged separately. "cancel" with "EUR" changes both settings without a
    // warning, while "buy" with "euro" leaves both at their defaults and warns twice, once per
    // key. The number 978 is refused as well, since the currency has to be text.
    const Case cases[] = {
        {"absent", "{}", SandboxStoreOutcome::Ask, "USD", 0},
        {"ask", R"({"StoreOutcome": "ask"})", SandboxStoreOutcome::Ask, "USD", 0},
        {"success", R"({"StoreOutcome": "success"})", SandboxStoreOutcome::Success, "USD", 0},
        {"failure", R"({"StoreOutcome": "failure"})", SandboxStoreOutcome::Failure, "USD", 0},
        {"cancel", R"({"StoreOutcome": "cancel", "StoreCurrency": "EUR"})",
         SandboxStoreOutcome::Cancel, "EUR", 0},
        {"unknown", R"({"StoreOutcome": "buy", "StoreCurrency": "euro"})", SandboxStoreOutcome::Ask,
         "USD", 2},
        {"number", R"({"StoreOutcome": 1, "StoreCurrency": 978})", SandboxStoreOutcome::Ask, "USD",
         2},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        std::string path = dir.File(std::string("store_") + entry.name + ".json");
        Testing::WriteFile(path, entry.content);
        Testing::LogCapture log{"app"};
        App::ServiceConfiguration configuration = App::LoadServiceConfiguration(path);
        EXPECT_EQ(configuration.storeOutcome, entry.outcome);
        EXPECT_EQ(configuration.storeCurrency, entry.currency);
        EXPECT_EQ(log.CountAtLeast(Platform::LogLevel::Warning), entry.warnings);
    }
}

TEST_F(AppConfigTest, TheLicenceKeyIsConfigurationAndNeverLogged) {
    const std::string key(392, 'K');
    Testing::WriteFile(dir.File("key.json"), "{\"GoogleAPIKey\": \"" + key + "\"}");
    // One capture spans both loads, without the "app" argument the other tests pass, so the two
    // Contains checks at the end cover everything logged for either key.
    Testing::LogCapture log;
    App::LoadServiceConfiguration(dir.File("key.json"));
    EXPECT_EQ(Ondel::IAPManager::googleAPIKey, key);
    // Has to be checked before the second load, whose expected warning goes into the same capture.
    EXPECT_EQ(log.CountAtLeast(Platform::LogLevel::Warning), 0);

    // At 32 characters this key has the wrong length, yet it must still be stored; the length only
    // causes a warning, and that warning must not quote the key.
    const std::string shortKey = "MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8A";
    Testing::WriteFile(dir.File("short.json"), "{\"GoogleAPIKey\": \"" + shortKey + "\"}");
    App::LoadServiceConfiguration(dir.File("short.json"));
    EXPECT_EQ(Ondel::IAPManager::googleAPIKey, shortKey) << "kept, with a warning";
    EXPECT_TRUE(log.HasLineContaining(Platform::LogLevel::Warning, "not 392"));
    EXPECT_FALSE(log.Contains(key));
    EXPECT_FALSE(log.Contains(shortKey));
}

// An empty path means no configuration was asked for, so it stays silent. A path that names a
// missing file is a different case and does warn, as the next test shows.
TEST_F(AppConfigTest, NoPathMeansDefaultsWithoutComplaint) {
    Testing::LogCapture log{"app"};
    EXPECT_FALSE(App::LoadServiceConfiguration("").isOffline);
    EXPECT_EQ(log.CountAtLeast(Platform::LogLevel::Warning), 0);
}

TEST_F(AppConfigTest, UnusableFilesKeepDefaultsAndSaySo) {
    struct Case {
        const char* name;
        const char* content;  // null: the file does not exist
    };
    const Case cases[] = {{"missing", nullptr},
                          {"malformed", "{\"Offline\": tru"},
                          {"not an object", "[1, 2]"},
                          {"wrong type", "{\"Offline\": \"yes\"}"}};
    for (const Case& entry : cases) {
        std::string path = dir.File(std::string(entry.name) + ".json");
        // The "missing" case skips the write, and since file names derive from the case names, no
        // earlier case can have created its file.
        if (entry.content != nullptr) Testing::WriteFile(path, entry.content);
        Testing::LogCapture log{"app"};
        EXPECT_FALSE(App::LoadServiceConfiguration(path).isOffline) << entry.name;
        EXPECT_EQ(log.CountAtLeast(Platform::LogLevel::Warning), 1) << entry.name;
    }
}

}  // namespace
