#include "framework/base/common_utils.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/clock.h"
#include "support/case_name.h"
#include "support/fake_device_services.h"
#include "support/log_capture.h"

namespace {

struct LargeValueCase {
    std::string text;
    std::string formatted;
};

class FormatLargeValueTest : public testing::TestWithParam<LargeValueCase> {};

TEST_P(FormatLargeValueTest, FormatsCountsInShortForm) {
    EXPECT_EQ(Ondel::CommonUtils::FormatLargeValue(GetParam().text), GetParam().formatted)
        << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(WorkedValues, FormatLargeValueTest,
                         testing::Values(LargeValueCase{"999", "999"},
                                         LargeValueCase{"1000", "1,000"},
                                         LargeValueCase{"1500", "1.5K"},
                                         LargeValueCase{"1000000", "1000K"},
                                         LargeValueCase{"2500000", "2.5M"}),
                         Testing::CaseNameFrom([](const LargeValueCase& c) { return c.text; }));

INSTANTIATE_TEST_SUITE_P(
    Boundaries, FormatLargeValueTest,
    testing::Values(LargeValueCase{"0", "0"}, LargeValueCase{"1", "1"}, LargeValueCase{"2", "2"},
                    LargeValueCase{"1001", "1K"},
                    LargeValueCase{"1005", "1.01K"},  // half a hundredth rounds up
                    LargeValueCase{"1004", "1K"}, LargeValueCase{"1010", "1.01K"},
                    LargeValueCase{"1234567", "1.23M"},
                    LargeValueCase{"999999", "1000K"},  // rounding carries into the whole part
                    LargeValueCase{"1000001", "1M"}, LargeValueCase{"1000000000", "1000M"},
                    LargeValueCase{"1000000001", "1B"}, LargeValueCase{"7250000000000", "7.25T"},
                    LargeValueCase{"1000000000000001", "1aa"},
                    LargeValueCase{"1000000000000000001", "1ab"},
                    LargeValueCase{"18446744073709551615", "18.45ab"},  // the largest uint64
                    LargeValueCase{"007", "7"}),
                         Testing::CaseNameFrom([](const LargeValueCase& c) { return c.text; }));

INSTANTIATE_TEST_SUITE_P(
    NotUnsignedIntegers, FormatLargeValueTest,
    testing::Values(LargeValueCase{"", ""}, LargeValueCase{"abc", "abc"},
                    LargeValueCase{"$1.99", "$1.99"}, LargeValueCase{"-5", "-5"},
                    LargeValueCase{"12.5", "12.5"}, LargeValueCase{"1,000", "1,000"},
                    LargeValueCase{" 12", " 12"},
                    LargeValueCase{"18446744073709551616", "18446744073709551616"},
                    // 10^27: far past uint64, so it never reaches the 27th suffix
                    LargeValueCase{"1000000000000000000000000000",
                                   "1000000000000000000000000000"}),
                         Testing::CaseNameFrom([](const LargeValueCase& c) { return c.text; }));

class CommonUtilsTest : public testing::Test {
protected:
    void SetUp() override {
        Ondel::CommonUtils::Reset();
        Platform::Clock::Install(&clock);
    }
    void TearDown() override {
        Platform::Clock::Install(nullptr);
        Ondel::CommonUtils::Reset();
    }

    // 2024-03-10 17:45:30.250 UTC
    static constexpr int64_t kNowMillis = 1710092730250;
    static constexpr int64_t kMidnightMillis = 1710028800000;
    Platform::ManualClock clock{kNowMillis};
    Testing::FakeDeviceServices device;
};

TEST_F(CommonUtilsTest, TimeHelpersReadTheInstalledClock) {
    EXPECT_EQ(Ondel::CommonUtils::CurrentTimeInMilli(), kNowMillis);
    EXPECT_EQ(Ondel::CommonUtils::CurrentDateOnlyInMillis(), kMidnightMillis);
    clock.Set(kMidnightMillis);
    EXPECT_EQ(Ondel::CommonUtils::CurrentDateOnlyInMillis(), kMidnightMillis);
    clock.Set(kMidnightMillis - 1);
    EXPECT_EQ(Ondel::CommonUtils::CurrentDateOnlyInMillis(), kMidnightMillis - 86400000);
}

TEST_F(CommonUtilsTest, DateOnlyBefore1970IsTheEarlierMidnight) {
    clock.Set(-1);
    EXPECT_EQ(Ondel::CommonUtils::CurrentDateOnlyInMillis(), -86400000);
}

TEST_F(CommonUtilsTest, DateTimeByMilliCountsFrom1970) {
    using std::chrono::milliseconds;
    EXPECT_EQ(Ondel::CommonUtils::GetDateTimeByMilli(int64_t{0}), Ondel::CommonUtils::Jan1St1970);
    Ondel::UtcDateTime moment = Ondel::CommonUtils::GetDateTimeByMilli(kNowMillis);
    EXPECT_EQ(moment.time_since_epoch(), milliseconds(kNowMillis));
    auto day = std::chrono::floor<std::chrono::days>(moment);
    EXPECT_EQ(std::chrono::year_month_day(day),
              std::chrono::year_month_day(std::chrono::year(2024), std::chrono::month(3),
                                          std::chrono::day(10)));
}

struct MilliTextCase {
    std::string text;
    int64_t millis;
};

class DateTimeByMilliTextTest : public testing::TestWithParam<MilliTextCase> {};

TEST_P(DateTimeByMilliTextTest, ReadsTheTextAsANumberOrZero) {
    EXPECT_EQ(Ondel::CommonUtils::GetDateTimeByMilli(GetParam().text).time_since_epoch().count(),
              GetParam().millis)
        << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Texts, DateTimeByMilliTextTest,
                         testing::Values(MilliTextCase{"1710028800000", 1710028800000},
                                         MilliTextCase{"1710028800000.9", 1710028800000},
                                         MilliTextCase{"1.7100288E12", 1710028800000},
                                         MilliTextCase{" 42 ", 42}, MilliTextCase{"+42", 42},
                                         MilliTextCase{"-86400000", -86400000},
                                         MilliTextCase{"", 0}, MilliTextCase{"abc", 0},
                                         MilliTextCase{"12abc", 0}, MilliTextCase{"nan", 0},
                                         MilliTextCase{"inf", 0},
                                         MilliTextCase{"1e300", 0}),
                         Testing::CaseNameFrom([](const MilliTextCase& c) { return c.text; }));  // past the year 9999

TEST_F(CommonUtilsTest, VideoTagNamesCountFromOneAndResetAtBoot) {
    EXPECT_EQ(Ondel::CommonUtils::GetUpdatedVideoTagName(), 1);
    EXPECT_EQ(Ondel::CommonUtils::GetUpdatedVideoTagName(), 2);
    EXPECT_EQ(Ondel::CommonUtils::GetUpdatedVideoTagName(), 3);
    Ondel::CommonUtils::Reset();
    EXPECT_EQ(Ondel::CommonUtils::GetUpdatedVideoTagName(), 1);
}

TEST_F(CommonUtilsTest, PlatformHelpersAskTheDeviceServices) {
    EXPECT_TRUE(Ondel::CommonUtils::IsInternetIsOn());
    device.isReachable = false;
    EXPECT_FALSE(Ondel::CommonUtils::IsInternetIsOn());

    EXPECT_EQ(Ondel::CommonUtils::GetAppVersion(), "9.8.7");
    EXPECT_EQ(Ondel::CommonUtils::GetAppVersionCode(), 42);
    device.versionCode = -1;
    EXPECT_EQ(Ondel::CommonUtils::GetAppVersionCode(), -1);

    Ondel::CommonUtils::CopyTextToClipboard("uid-77");
    EXPECT_EQ(device.clipboard, "uid-77");
    EXPECT_FALSE(Ondel::CommonUtils::IsIOS());
}

TEST_F(CommonUtilsTest, OpenUrlIgnoresAnEmptyAddress) {
    Testing::LogCapture log;
    Ondel::CommonUtils::OpenURL("");
    Ondel::CommonUtils::OpenURL("https://example.com/terms");
    EXPECT_EQ(device.openedUrls, (std::vector<std::string>{"https://example.com/terms"}));
    EXPECT_TRUE(log.Records().empty());
}

TEST_F(CommonUtilsTest, TestDeviceIdsComeFromConfiguration) {
    EXPECT_TRUE(Ondel::CommonUtils::TestDeviceAdId().empty());
    Ondel::CommonUtils::LoadConfiguration(
        nlohmann::json::parse(R"({"TestDeviceAdId": ["A1", "B2"], "other": 1})"));
    EXPECT_EQ(Ondel::CommonUtils::TestDeviceAdId(), (std::vector<std::string>{"A1", "B2"}));

    Testing::LogCapture log;
    Ondel::CommonUtils::LoadConfiguration(nlohmann::json::parse(R"({"TestDeviceAdId": "A1"})"));
    Ondel::CommonUtils::LoadConfiguration(nlohmann::json::parse(R"({"TestDeviceAdId": ["C", 3]})"));
    EXPECT_EQ(Ondel::CommonUtils::TestDeviceAdId(), (std::vector<std::string>{"A1", "B2"}));
    EXPECT_EQ(log.Records().size(), 2u);

    Ondel::CommonUtils::Reset();
    EXPECT_TRUE(Ondel::CommonUtils::TestDeviceAdId().empty());
}

}  // namespace
