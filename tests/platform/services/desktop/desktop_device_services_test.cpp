#include "platform/services/desktop/desktop_device_services.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

#include "support/case_name.h"
#include "support/log_capture.h"

namespace {

struct LocaleCase {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    std::string language;
};

class SystemLanguageTest : public testing::TestWithParam<LocaleCase> {};

TEST_P(SystemLanguageTest, TakesTheLanguageOfTheFirstSetVariable) {
    const LocaleCase& c = GetParam();
    EXPECT_EQ(
        Platform::DesktopDeviceServices::LanguageFromLocaleVariables(c.lcAll, c.lcMessages, c.lang),
        c.language);
}

INSTANTIATE_TEST_SUITE_P(
    Variables, SystemLanguageTest,
    testing::Values(
        LocaleCase{nullptr, nullptr, "ru_RU.UTF-8", "ru"},
        LocaleCase{"de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8", "de"},
        LocaleCase{nullptr, "fr_FR", "ru_RU.UTF-8", "fr"},
        LocaleCase{"", "", "pt_BR.UTF-8", "pt"},  // empty counts as unset
        LocaleCase{"", "it.UTF-8", "en_US", "it"}, LocaleCase{nullptr, nullptr, "es", "es"},
        LocaleCase{nullptr, nullptr, "sr@latin", "sr"}, LocaleCase{nullptr, nullptr, "EN_GB", "en"},
        LocaleCase{nullptr, nullptr, "C", ""}, LocaleCase{nullptr, nullptr, "C.UTF-8", ""},
        LocaleCase{nullptr, nullptr, "POSIX", ""},
        // LC_ALL=C wins over a set LANG: the user asked for no language.
        LocaleCase{"C", nullptr, "ru_RU.UTF-8", ""},
        LocaleCase{nullptr, nullptr, "/usr/share/locale", ""},
        LocaleCase{nullptr, nullptr, nullptr, ""}),
                         Testing::CaseNameFrom([](const LocaleCase& c) {
        std::string variables;
        for (const char* value : {c.lcAll, c.lcMessages, c.lang}) {
            variables += std::string(value == nullptr ? "unset" : *value == 0 ? "empty" : value) + " ";
        }
        return variables;
    }));

// Reads and restores the real variables, so the provider's own lookup is covered too.
class LocaleEnvironmentTest : public testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 3; ++i) {
            const char* value = std::getenv(kNames[i]);
            saved[i] = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
        }
    }
    void TearDown() override {
        for (int i = 0; i < 3; ++i) {
            if (saved[i].has_value()) {
                setenv(kNames[i], saved[i]->c_str(), 1);
            } else {
                unsetenv(kNames[i]);
            }
        }
    }

    static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::optional<std::string> saved[3];
};

TEST_F(LocaleEnvironmentTest, SystemLanguageReadsTheProcessEnvironment) {
    unsetenv("LC_ALL");
    setenv("LC_MESSAGES", "", 1);
    setenv("LANG", "ru_RU.UTF-8", 1);
    Platform::DesktopDeviceServices services;
    EXPECT_EQ(services.SystemLanguage(), "ru");
    setenv("LC_ALL", "fr_CA.UTF-8", 1);
    EXPECT_EQ(services.SystemLanguage(), "fr");
}

TEST(DesktopDeviceServicesTest, ReachabilityFollowsTheOfflineSwitch) {
    Platform::DesktopDeviceServices online;
    Platform::DesktopDeviceServices offline(true);
    EXPECT_TRUE(online.IsNetworkReachable());
    EXPECT_FALSE(offline.IsNetworkReachable());
    offline.SetOffline(false);
    EXPECT_TRUE(offline.IsNetworkReachable());
}

TEST(DesktopDeviceServicesTest, HeadlessClipboardKeepsTheLastText) {
    Platform::DesktopDeviceServices services;
    EXPECT_EQ(services.ClipboardText(), "");
    services.SetClipboardText("user-123");
    services.SetClipboardText("user-456 ü");
    EXPECT_EQ(services.ClipboardText(), "user-456 ü");
}

TEST(DesktopDeviceServicesTest, ReportsTheBuildsVersionAndNoApiLevel) {
    Platform::DesktopDeviceServices services;
    EXPECT_FALSE(services.AppVersionName().empty());
    EXPECT_GT(services.AppVersionCode(), 0);
    EXPECT_EQ(services.PlatformApiLevel(), 0);
}

TEST(DesktopDeviceServicesTest, HapticWritesOneDebugLineDescribingThePattern) {
    Platform::LogLevel previousLevel = Platform::Log::MinimumLevel();
    Platform::Log::SetMinimumLevel(Platform::LogLevel::Debug);
    Testing::LogCapture log;
    Platform::DesktopDeviceServices services;
    services.Haptic({{{0, 20, 40}, {20, 80, 255}}});
    Platform::Log::SetMinimumLevel(previousLevel);

    ASSERT_EQ(log.Records().size(), 1u);
    EXPECT_EQ(log.Records()[0].level, Platform::LogLevel::Debug);
    EXPECT_EQ(log.Records()[0].message,
              "haptic pause 0 ms, pulse 20 ms at 40; pause 20 ms, pulse 80 ms at 255");
}

TEST(DetachedProcessTest, ReportsWhetherTheProgramCouldBeExecuted) {
    EXPECT_TRUE(Platform::DesktopDeviceServices::LaunchDetachedProcess({"true"}));
    EXPECT_FALSE(Platform::DesktopDeviceServices::LaunchDetachedProcess(
        {"brolt-no-such-program-on-any-path"}));
    EXPECT_FALSE(Platform::DesktopDeviceServices::LaunchDetachedProcess({}));
}

TEST(DetachedProcessTest, DoesNotWaitForTheProgramToFinish) {
    // A launcher that waited for the browser would hold the frame loop for the program's life.
    auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(Platform::DesktopDeviceServices::LaunchDetachedProcess({"sleep", "5"}));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
}

}  // namespace
