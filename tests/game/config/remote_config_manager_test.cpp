#include "game/config/remote_config_manager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/base/game_extension.h"
#include "platform/services/remote_config_service.h"
#include "support/case_name.h"
#include "support/fake_remote_config.h"
#include "support/log_capture.h"

namespace Brolt {
namespace {

using Testing::FakeRemoteConfig;

class RemoteConfigManagerTest : public testing::Test {
protected:
    void SetUp() override { Platform::RemoteConfigService::Install(&remote); }
    void TearDown() override { Platform::RemoteConfigService::Install(nullptr); }

    void Serve(const std::string& key, const std::string& value) { remote.values[key] = value; }

    FakeRemoteConfig remote;
};

using Json = nlohmann::ordered_json;

template <class Record>
Json AsJson(const Record& record) {
    return Json::parse(Ondel::GameExtension::ToJson(record));
}

struct RecordCase {
    const char* name;
    const char* key;
    Json (*read)();
    /// Every member with its built-in default, in declaration order.
    const char* defaults;
    /// One member and a non-default value for it.
    const char* member;
    const char* value;
};

// clang-format off
const RecordCase kRecordCases[] = {
    {"LevelDesign", "level_design", [] { return AsJson(RemoteConfigManager::LevelDesign()); },
     R"({"tagMinMultiplier":1.0,"tagMaxMultBoost":80,"tagMaxMultiplier1":0.66,"tagMaxMultiplier2":1.8})",
     "tagMaxMultBoost", "40"},
    {"CoinDropValues", "coin_drop", [] { return AsJson(RemoteConfigManager::CoinDropValues()); },
     R"({"coinValueArr":[1,2,5,10,15,25,50,100],"initialCoinSpeed":1.2,"adnCoinMultiplier":0.01,"coinLife":10.0})",
     "coinLife", "4.5"},
    {"GemDropValues", "gem_drop", [] { return AsJson(RemoteConfigManager::GemDropValues()); },
     R"({"gemUnlockLevel":6,"gemDropBaseKills":50,"firerateMultiplier":0.62,"damageMultiplier":0.5,"gemLife":20.0})",
     "gemDropBaseKills", "75"},
    {"StarDropValues", "star_drop", [] { return AsJson(RemoteConfigManager::StarDropValues()); },
     R"({"starDropLimit":3,"starLife":120})",
     "starLife", "30"},
    {"PowerupDropValues", "powerup_drop", [] { return AsJson(RemoteConfigManager::PowerupDropValues()); },
     R"({"powerupUnlockLevel":3,"powerupDropLimit":3,"powerSmileyBaseTag":15,"powerSmileyTagMultiplier":1.75,"powerupLife":10,"freezePowerDuration":10.0,"ghostPowerDuration":20.0})",
     "ghostPowerDuration", "12.5"},
    {"CoinBlastPowerup", "coin_blast_powerup", [] { return AsJson(RemoteConfigManager::CoinBlastPowerup()); },
     R"({"coinBlastBaseValue":150,"coinBlastIncrementValue":15})",
     "coinBlastIncrementValue", "20"},
    {"DangerLevel", "danger_level", [] { return AsJson(RemoteConfigManager::DangerLevel()); },
     R"({"bossLevelFirstOccurence":5,"bossLevelInterval":5,"bossBaseTag":50,"bossTagUpgradesMultiplier":0.18,"bossDropTagMaxMultiplier":2.2})",
     "bossLevelInterval", "10"},
    {"DangerLevelRewards", "danger_level_rewards", [] { return AsJson(RemoteConfigManager::DangerLevelRewards()); },
     R"({"coinMin":80,"coinMax":120,"coinIncrement":5,"gemMin":30,"gemMax":50,"gemIncrement":2,"heartMin":1,"heartMax":1,"heartIncrement":0})",
     "heartIncrement", "1"},
    {"Revive", "revive", [] { return AsJson(RemoteConfigManager::Revive()); },
     R"({"reviveScreenMaxCount":1,"reviveRVUnlockLevel":2,"reviveRVDisappearTime":5.0,"reviveHeartCount":1})",
     "reviveScreenMaxCount", "2"},
    {"BonusClaimCoins", "bonus_claim_coins", [] { return AsJson(RemoteConfigManager::BonusClaimCoins()); },
     R"({"claimBonusUnlockLevel":2,"claimBonusProgressLow":0.2,"claimBonusMultiplierLow":2.0,"claimBonusProgressMid":0.5,"claimBonusMultiplierMid":3.0,"claimBonusProgressHigh":0.8,"claimBonusMultiplierHigh":5.0})",
     "claimBonusMultiplierHigh", "10.0"},
    {"EmojiShop", "emoji_shop", [] { return AsJson(RemoteConfigManager::EmojiShop()); },
     R"({"buttonUnlockLevel":5,"shooter2_unlockValue":5,"shooter2_gemPrice":500,"shooter3_unlockValue":20,"shooter3_gemPrice":1000,"shooter4_unlockValue":35,"shooter4_gemPrice":2000,"shooter5_unlockValue":50,"shooter5_gemPrice":3000})",
     "shooter4_gemPrice", "2500"},
    {"GameShop", "game_shop", [] { return AsJson(RemoteConfigManager::GameShop()); },
     R"({"claimGemsWithRVQuantity":50,"claimGemsRVWatchLimit":2,"claimGemsRVRefillTimer":7200.0,"purchaseHeartsWithGemsQuantity":1,"purchaseHeartsWithGemsPrice":50,"claimHeartsWithRVQuantity":1})",
     "claimGemsRVRefillTimer", "3600.0"},
    {"BannerAds", "banner_ads", [] { return AsJson(RemoteConfigManager::BannerAds()); },
     R"({"bannerAdUnlockLevel":1})",
     "bannerAdUnlockLevel", "4"},
    {"InterstitialAds", "interstitial_ads", [] { return AsJson(RemoteConfigManager::InterstitialAds()); },
     R"({"interstitalAdUnlockLevel":3,"interstitalTriggerTimer":60.0})",
     "interstitalTriggerTimer", "90.0"},
    {"RateUs", "rate_us", [] { return AsJson(RemoteConfigManager::RateUs()); },
     R"({"rateUsGameplayCompletionInterval":3,"rateUsSessionLimit":3})",
     "rateUsSessionLimit", "5"},
    {"SocialPromo", "social_promo", [] { return AsJson(RemoteConfigManager::SocialPromo()); },
     R"({"socialMediaLinks":["https://social.example.com/brolt","https://video.example.com/brolt"]})",
     "socialMediaLinks", R"(["https://one.example.com"])"},
    {"UpdatePopup", "update_popup", [] { return AsJson(RemoteConfigManager::UpdatePopup()); },
     R"({"updateVersion":1.0,"forceUpdateVersion":1.0})",
     "forceUpdateVersion", "1.5"},
    {"NoInternetData", "no_internet_data", [] { return AsJson(RemoteConfigManager::NoInternetData()); },
     R"({"noInternetUnlockLevel":2,"gameplayNotAllowedWithoutInternet":true})",
     "gameplayNotAllowedWithoutInternet", "false"},
    {"LoadingVideoData", "loading_video_data", [] { return AsJson(RemoteConfigManager::LoadingVideoData()); },
     R"({"loadingVideoWaitTime":15.0})",
     "loadingVideoWaitTime", "7.5"},
};
// clang-format on

class RecordDefaultsTest : public RemoteConfigManagerTest,
                           public testing::WithParamInterface<RecordCase> {};

TEST_P(RecordDefaultsTest, NoValueGivesTheBuiltInDefaults) {
    EXPECT_EQ(GetParam().read(), Json::parse(GetParam().defaults));
}

TEST_P(RecordDefaultsTest, NothingInstalledGivesTheBuiltInDefaults) {
    Platform::RemoteConfigService::Install(nullptr);
    EXPECT_EQ(GetParam().read(), Json::parse(GetParam().defaults));
}

TEST_P(RecordDefaultsTest, EmptyObjectGivesTheBuiltInDefaults) {
    Serve(GetParam().key, "{}");
    EXPECT_EQ(GetParam().read(), Json::parse(GetParam().defaults));
}

TEST_P(RecordDefaultsTest, OneMemberUnderItsKeyChangesOnlyThatMember) {
    Json value = Json::object();
    value[GetParam().member] = Json::parse(GetParam().value);
    Serve(GetParam().key, value.dump());

    Json expected = Json::parse(GetParam().defaults);
    ASSERT_TRUE(expected.contains(GetParam().member));
    expected[GetParam().member] = value[GetParam().member];
    EXPECT_EQ(GetParam().read(), expected);
}

TEST_P(RecordDefaultsTest, MalformedOrNonObjectValueGivesTheBuiltInDefaults) {
    for (const char* text : {"{\"", "not json", "[1, 2]", "42", "null", "\"{}\""}) {
        Serve(GetParam().key, text);
        EXPECT_EQ(GetParam().read(), Json::parse(GetParam().defaults)) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Records, RecordDefaultsTest, testing::ValuesIn(kRecordCases),
                         [](const testing::TestParamInfo<RecordCase>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

TEST_F(RemoteConfigManagerTest, FractionForAnIntMemberGivesTheWholeRecordsDefaults) {
    Serve("star_drop", R"({"starDropLimit": 9, "starLife": 60.5})");

    StarDrop record = RemoteConfigManager::StarDropValues();

    EXPECT_EQ(record.starDropLimit, 3);
    EXPECT_EQ(record.starLife, 120);
}

// A null member used to count as absent: {"starDropLimit":5,"starLife":null} applied the 5.
TEST_F(RemoteConfigManagerTest, NullForANumberGivesTheWholeRecordsDefaults) {
    Serve("star_drop", R"({"starDropLimit":5,"starLife":null})");

    StarDrop record = RemoteConfigManager::StarDropValues();

    EXPECT_EQ(record.starDropLimit, 3);
    EXPECT_EQ(record.starLife, 120);
}

// A null denomination used to become a coin worth 0.
TEST_F(RemoteConfigManagerTest, NullCoinValueGivesTheDefaultDenominations) {
    Serve("coin_drop", R"({"coinValueArr": [1, 3, 6, null, 20, 40, 80, 200], "coinLife": 8})");

    CoinDrop record = RemoteConfigManager::CoinDropValues();

    EXPECT_EQ(record.coinValueArr, (std::vector<int>{1, 2, 5, 10, 15, 25, 50, 100}));
    EXPECT_FLOAT_EQ(record.coinLife, 10.0f);
}

TEST_F(RemoteConfigManagerTest, WholeNumberWrittenAsFloatStillReadsIntoAnIntMember) {
    Serve("star_drop", R"({"starLife": 60.0})");
    EXPECT_EQ(RemoteConfigManager::StarDropValues().starLife, 60);
}

TEST_F(RemoteConfigManagerTest, TextForANumberGivesTheWholeRecordsDefaults) {
    Serve("coin_drop", R"({"initialCoinSpeed": 3.0, "coinLife": "12"})");

    CoinDrop record = RemoteConfigManager::CoinDropValues();

    EXPECT_FLOAT_EQ(record.initialCoinSpeed, 1.2f);
    EXPECT_FLOAT_EQ(record.coinLife, 10.0f);
}

TEST_F(RemoteConfigManagerTest, NumberForAFlagGivesTheWholeRecordsDefaults) {
    Serve("no_internet_data",
          R"({"noInternetUnlockLevel": 8, "gameplayNotAllowedWithoutInternet": 0})");

    NoInternetData record = RemoteConfigManager::NoInternetData();

    EXPECT_EQ(record.noInternetUnlockLevel, 2);
    EXPECT_TRUE(record.gameplayNotAllowedWithoutInternet);
}

TEST_F(RemoteConfigManagerTest, UnknownMembersAreIgnored) {
    Serve("revive", R"({"reviveHeartCount": 2, "reviveWithGems": true})");

    Revive record = RemoteConfigManager::Revive();

    EXPECT_EQ(record.reviveHeartCount, 2);
    EXPECT_EQ(record.reviveScreenMaxCount, 1);
}

TEST_F(RemoteConfigManagerTest, EightCoinValuesReplaceTheDenominations) {
    Serve("coin_drop", R"({"coinValueArr": [1, 3, 6, 12, 20, 40, 80, 200], "coinLife": 8})");

    CoinDrop record = RemoteConfigManager::CoinDropValues();

    EXPECT_EQ(record.coinValueArr, (std::vector<int>{1, 3, 6, 12, 20, 40, 80, 200}));
    EXPECT_FLOAT_EQ(record.coinLife, 8.0f);
}

class CoinDropValuesTest : public RemoteConfigManagerTest,
                           public testing::WithParamInterface<const char*> {};

// The coin generator indexes entries 0 to 7, so a short array would be read past its end.
TEST_P(CoinDropValuesTest, WrongDenominationCountGivesDefaults) {
    Serve("coin_drop", std::string(R"({"coinLife": 3, "coinValueArr": )") + GetParam() + "}");
    Testing::LogCapture log("config");

    CoinDrop record = RemoteConfigManager::CoinDropValues();

    EXPECT_EQ(record.coinValueArr, (std::vector<int>{1, 2, 5, 10, 15, 25, 50, 100}));
    EXPECT_FLOAT_EQ(record.coinLife, 10.0f);
    EXPECT_TRUE(log.HasLineContaining(Platform::LogLevel::Warning, "coin_drop"));
}

INSTANTIATE_TEST_SUITE_P(Lengths, CoinDropValuesTest,
                         testing::Values("[]", "[5]", "[1, 2, 5, 10, 15, 25, 50]",
                                         "[1, 2, 5, 10, 15, 25, 50, 100, 500]"),
                         Testing::CaseNameFromText());

const RecordCase& CaseFor(const std::string& key) {
    for (const RecordCase& each : kRecordCases) {
        if (each.key == key) return each;
    }
    ADD_FAILURE() << "no record case for " << key;
    return kRecordCases[0];
}

struct HostileCase {
    const char* key;
    const char* value;
    /// The member the warning names; null when the value is usable and served as it is.
    const char* rejectedMember;
};

// Values that a wrongly typed member would not catch but that the game's arithmetic has no
// sense for; the usable ones beside them show where the line runs.
const HostileCase kHostileCases[] = {
    // The tag floor that gave balls INT_MIN tags, which the first hit wrapped positive.
    {"level_design", R"({"tagMinMultiplier": -1e10})", "tagMinMultiplier"},
    {"level_design", R"({"tagMaxMultiplier1": -0.5})", "tagMaxMultiplier1"},
    {"level_design", R"({"tagMaxMultiplier2": -3.4e38})", "tagMaxMultiplier2"},
    {"level_design", R"({"tagMinMultiplier": 0})", nullptr},
    {"level_design", R"({"tagMaxMultiplier2": 1e10, "tagMaxMultBoost": -2147483648})", nullptr},
    // The schedule that divided INT_MIN by -1 on level 1 of a fresh install.
    {"danger_level", R"({"bossLevelFirstOccurence": -2147483647, "bossLevelInterval": -1})",
     "bossLevelInterval"},
    {"danger_level", R"({"bossBaseTag": -50})", "bossBaseTag"},
    {"danger_level", R"({"bossTagUpgradesMultiplier": -1e10})", "bossTagUpgradesMultiplier"},
    {"danger_level", R"({"bossDropTagMaxMultiplier": -1e-30})", "bossDropTagMaxMultiplier"},
    {"danger_level", R"({"bossLevelInterval": 0})", nullptr},
    {"danger_level", R"({"bossLevelFirstOccurence": -2147483647, "bossBaseTag": 2147483647})",
     nullptr},
    {"coin_drop", R"({"coinValueArr": [1, 2, 5, 10, 15, 25, 50, -100]})", "coinValueArr"},
    {"coin_drop", R"({"coinValueArr": [0, 2, 5, 10, 15, 25, 50, 100]})", "coinValueArr"},
    {"coin_drop", R"({"initialCoinSpeed": -1.2})", "initialCoinSpeed"},
    {"coin_drop", R"({"adnCoinMultiplier": -0.01})", "adnCoinMultiplier"},
    {"coin_drop", R"({"adnCoinMultiplier": 1e10, "initialCoinSpeed": 0})", nullptr},
    {"gem_drop", R"({"firerateMultiplier": -0.62})", "firerateMultiplier"},
    {"gem_drop", R"({"damageMultiplier": -1e10})", "damageMultiplier"},
    {"gem_drop", R"({"gemDropBaseKills": 2147483647, "firerateMultiplier": 1e10})", nullptr},
    {"powerup_drop", R"({"powerSmileyBaseTag": -15})", "powerSmileyBaseTag"},
    {"powerup_drop", R"({"powerSmileyTagMultiplier": -1.75})", "powerSmileyTagMultiplier"},
    {"powerup_drop", R"({"powerSmileyBaseTag": 2147483647})", nullptr},
    {"coin_blast_powerup", R"({"coinBlastIncrementValue": -15})", "coinBlastIncrementValue"},
    {"coin_blast_powerup", R"({"coinBlastBaseValue": -2147483648})", "coinBlastBaseValue"},
    {"coin_blast_powerup", R"({"coinBlastIncrementValue": 2147483647})", nullptr},
};

TEST_F(RemoteConfigManagerTest, MeaninglessValueGivesTheWholeRecordsDefaultsWithAWarning) {
    for (const HostileCase& each : kHostileCases) {
        const RecordCase& record = CaseFor(each.key);
        Serve(each.key, each.value);
        Testing::LogCapture log("config");

        const Json read = record.read();

        Json expected = Json::parse(record.defaults);
        if (each.rejectedMember == nullptr) {
            const Json served = Json::parse(each.value);
            for (const auto& [member, value] : served.items()) expected[member] = value;
        }
        EXPECT_EQ(read, expected) << each.key << " " << each.value;
        if (each.rejectedMember != nullptr) {
            EXPECT_TRUE(log.HasLineContaining(
                Platform::LogLevel::Warning,
                std::string("\"") + each.key + "\" has " + each.rejectedMember))
                << each.key << " " << each.value;
        } else {
            EXPECT_EQ(log.CountAtLeast(Platform::LogLevel::Warning), 0) << each.value;
        }
    }
}

TEST_F(RemoteConfigManagerTest, HeartRewardHasNoIncrementUnlessOneIsServed) {
    Serve("danger_level_rewards", R"({"heartMax": 3, "coinIncrement": 10})");

    DangerLevelRewards record = RemoteConfigManager::DangerLevelRewards();

    EXPECT_EQ(record.heartIncrement, 0);
    EXPECT_EQ(record.heartMin, 1);
    EXPECT_EQ(record.heartMax, 3);
}

TEST_F(RemoteConfigManagerTest, EveryReadSeesTheCurrentValue) {
    Serve("banner_ads", R"({"bannerAdUnlockLevel": 4})");
    BannerAds first = RemoteConfigManager::BannerAds();
    Serve("banner_ads", R"({"bannerAdUnlockLevel": 6})");
    BannerAds second = RemoteConfigManager::BannerAds();

    EXPECT_EQ(first.bannerAdUnlockLevel, 4);
    EXPECT_EQ(second.bannerAdUnlockLevel, 6);
}

}  // namespace
}  // namespace Brolt
