#include "framework/services/remote_config/rc_real_values.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "framework/services/remote_config/iap_catalogue.h"
#include "framework/services/remote_config/rc_default_values.h"
#include "framework/services/remote_config/rc_keys.h"
#include "platform/services/remote_config_service.h"
#include "platform/store/player_prefs.h"
#include "platform/store/preference_store.h"
#include "support/case_name.h"
#include "support/fake_remote_config.h"
#include "support/log_capture.h"

namespace {

using Ondel::IapCatalogue;
using Ondel::RCDefaultValues;
using Ondel::RCRealValues;
using Platform::PlayerPrefs;
using Json = nlohmann::json;

class RCRealValuesTest : public testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::Install(store.get());
        Platform::RemoteConfigService::Install(&remote);
        IapCatalogue::Reset();
    }
    void TearDown() override {
        Platform::RemoteConfigService::Install(nullptr);
        PlayerPrefs::Install(nullptr);
        IapCatalogue::Reset();
    }

    std::unique_ptr<Platform::PreferenceStore> store = Platform::PreferenceStore::OpenInMemory();
    Testing::FakeRemoteConfig remote;
};

TEST_F(RCRealValuesTest, FirstStartOfflineGivesTheBuiltInDefaults) {
    EXPECT_EQ(RCRealValues::WelcomeRewards(), 300);
    EXPECT_EQ(RCRealValues::DelayBetweenInterstitialAd(), 120);
    EXPECT_EQ(RCRealValues::ShopRewardVideoCoinCount(), 25);
    EXPECT_EQ(RCRealValues::RewardedVideoWaitingTime(), 30);
    EXPECT_EQ(RCRealValues::RateUsSessionCount(), "3,3");
    EXPECT_EQ(Json::parse(RCRealValues::DailyRewards()),
              Json::parse("[50, 100, 150, 200, 300, 500, 700]"));
    EXPECT_EQ(RCRealValues::RewardOnGameOver(), R"("")");
    EXPECT_EQ(RCRealValues::LatestAppVersionString(), "");
    EXPECT_EQ(IapCatalogue::ParseProducts(RCRealValues::IapProducts()),
              IapCatalogue::BuiltInProducts());
    EXPECT_TRUE(store->Entries().empty()) << "reading must not fill the caches";
}

TEST_F(RCRealValuesTest, RemoteValuesOtherThanTheCatalogueDoNotReachTheAccessors) {
    remote.values["welcome_reward"] = "999";
    remote.values["ads_inter_interval"] = "5";
    EXPECT_EQ(RCRealValues::WelcomeRewards(), 300);
    EXPECT_EQ(RCRealValues::DelayBetweenInterstitialAd(), 120);
}

struct CacheCase {
    const char* name;
    const char* cacheKey;
    bool isInt;
    std::string (*read)();
};

const CacheCase kCaches[] = {
    {"WelcomeRewards", "rck_WelcomeRewards", true,
     [] { return std::to_string(RCRealValues::WelcomeRewards()); }},
    {"ShopRewardVideoCoinCount", "rck_ShopRewardVideoCoinCount", true,
     [] { return std::to_string(RCRealValues::ShopRewardVideoCoinCount()); }},
    {"DelayBetweenInterstitialAd", "ads_inter_interval", true,
     [] { return std::to_string(RCRealValues::DelayBetweenInterstitialAd()); }},
    {"RewardedVideoWaitingTime", "rck_RewardedVideoWaitingTime", true,
     [] { return std::to_string(RCRealValues::RewardedVideoWaitingTime()); }},
    {"LatestAppVersionString", "rck_LatestAppVersionString", false,
     RCRealValues::LatestAppVersionString},
    {"RateUsSessionCount", "rck_RateUsSessionCount", false, RCRealValues::RateUsSessionCount},
    {"DailyRewards", "rck_DailyRewards", false, RCRealValues::DailyRewards},
    {"RewardOnGameOver", "rck__RewardOnGameOver", false, RCRealValues::RewardOnGameOver},
    {"IapProducts", "rck_IapProducts", false, RCRealValues::IapProducts},
};

class RCCacheTest : public RCRealValuesTest, public testing::WithParamInterface<CacheCase> {};

TEST_P(RCCacheTest, AStoredValueUnderTheCacheKeyWins) {
    const CacheCase& row = GetParam();
    remote.values["iap_products"] = R"([{"productId": "remote"}])";
    if (row.isInt) {
        PlayerPrefs::SetInt(row.cacheKey, 7);
        EXPECT_EQ(row.read(), "7");
    } else {
        PlayerPrefs::SetString(row.cacheKey, "[7]");
        EXPECT_EQ(row.read(), "[7]");
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, RCCacheTest, testing::ValuesIn(kCaches), Testing::CaseName());

TEST_F(RCRealValuesTest, SettersWriteTheirCacheKeys) {
    RCRealValues::SetRewardOnGameOver("[1]");
    RCRealValues::SetDelayBetweenInterstitialAd(60);
    RCRealValues::SetWelcomeRewards(10);
    EXPECT_EQ(PlayerPrefs::GetString("rck__RewardOnGameOver"), "[1]");
    EXPECT_EQ(PlayerPrefs::GetInt("ads_inter_interval"), 60);
    EXPECT_EQ(PlayerPrefs::GetInt("rck_WelcomeRewards"), 10);
}

TEST_F(RCRealValuesTest, ARemoteCatalogueIsUsedOnlyWhenItIsANonEmptyProductList) {
    const std::string builtIn = RCRealValues::IapProducts();
    Testing::LogCapture log;
    for (const char* unusable : {"", "[]", "  [ ] ", "not json", R"({"productId": "x"})",
                                 R"([{"productId": 5}])", "[null]"}) {
        remote.values["iap_products"] = unusable;
        EXPECT_EQ(RCRealValues::IapProducts(), builtIn) << unusable;
    }
    const std::string usable = R"( [{"productId": "com.ondel.android.brolt2.one"}] )";
    remote.values["iap_products"] = usable;
    EXPECT_EQ(RCRealValues::IapProducts(), usable);
}

TEST_F(RCRealValuesTest, DefaultsTableHoldsTheBuiltInValues) {
    const RCDefaultValues::DefaultValues defaults = RCDefaultValues::GetDefaultValuesInDictionary();
    EXPECT_EQ(defaults.size(), 8u);
    EXPECT_EQ(defaults.at("welcome_reward"), 300);
    EXPECT_EQ(defaults.at("rate_us_cndn"), "3,3");
    EXPECT_TRUE(defaults.at("allowed_shape_type").is_object());
    EXPECT_TRUE(defaults.at("allowed_shape_type").empty());
    EXPECT_EQ(defaults.at("iap_products").size(), IapCatalogue::BuiltInProducts().size());
    EXPECT_EQ(RCDefaultValues::GetDefaultValue(""), "");
    EXPECT_EQ(RCDefaultValues::GetDefaultValue("over_reward"), "");
    EXPECT_EQ(RCDefaultValues::GetDefaultValue("rv_waiting_time"), "30");
    EXPECT_EQ(RCDefaultValues::GetDefaultValue("rate_us_cndn"), "3,3");
}

TEST(RCKeysTest, KeyNamesAreTheRemoteDocumentsFormat) {
    EXPECT_EQ(Ondel::RCKeys::WelcomeRewards, "welcome_reward");
    EXPECT_EQ(Ondel::RCKeys::DelayBetweenInterstitialAd, "ads_inter_interval");
    EXPECT_EQ(Ondel::RCKeys::RewardOnGameOver, "over_reward");
    EXPECT_EQ(Ondel::RCKeys::AppLatestVersion, "app_latest_version");
    EXPECT_EQ(Ondel::RCKeys::CategoryUnlockStatsAndRVOption, "cat_unlock_stats_and_rv_ption");
    EXPECT_EQ(Ondel::RCKeys::XpValueForLevels, "XpValueForLevels");
}

}  // namespace
