#include "platform/services/device_services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/desktop/desktop_device_services.h"
#include "support/case_name.h"
#include "support/fake_device_services.h"
#include "support/log_capture.h"

namespace {

struct UrlCase {
    std::string url;
    bool isOpenable;
};

class OpenableUrlTest : public testing::TestWithParam<UrlCase> {};

TEST_P(OpenableUrlTest, OnlyHttpAndHttpsAddressesAreOpenable) {
    EXPECT_EQ(Platform::DeviceServices::IsOpenableUrl(GetParam().url), GetParam().isOpenable)
        << GetParam().url;
}

INSTANTIATE_TEST_SUITE_P(
    Schemes, OpenableUrlTest,
    testing::Values(UrlCase{"https://example.com/privacy", true},
                    UrlCase{"http://example.com", true}, UrlCase{"HTTPS://EXAMPLE.COM", true},
                    UrlCase{"Http://example.com/a b", true}, UrlCase{"https://", false},
                    UrlCase{"http:/example.com", false}, UrlCase{"", false},
                    UrlCase{"file:///etc/passwd", false}, UrlCase{"javascript:alert(1)", false},
                    UrlCase{"mailto:support@example.com", false}, UrlCase{"--help", false},
                    UrlCase{"example.com", false}, UrlCase{" https://example.com", false},
                    UrlCase{"ftp://example.com", false}),
                         Testing::CaseNameFrom([](const UrlCase& c) { return c.url; }));

class DesktopOpenUrlTest : public testing::Test {
protected:
    void SetUp() override {
        services.SetProcessLauncher([this](const std::vector<std::string>& argv) {
            launches.push_back(argv);
            return isLaunchSuccessful;
        });
    }

    Platform::DesktopDeviceServices services;
    std::vector<std::vector<std::string>> launches;
    bool isLaunchSuccessful = true;
    Testing::LogCapture log;
};

TEST_F(DesktopOpenUrlTest, StartsXdgOpenWithTheAddressAsOneArgument) {
    std::string url = "https://example.com/a b;$(touch x)&c=1";
    EXPECT_TRUE(services.OpenUrl(url));
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0], (std::vector<std::string>{"xdg-open", url}));
}

TEST_F(DesktopOpenUrlTest, RefusesOtherSchemesWithAWarningAndStartsNothing) {
    EXPECT_FALSE(services.OpenUrl("file:///etc/passwd"));
    EXPECT_FALSE(services.OpenUrl("-x"));
    EXPECT_TRUE(launches.empty());
    int warnings = 0;
    for (const Platform::LogRecord& record : log.Records()) {
        if (record.level == Platform::LogLevel::Warning) ++warnings;
    }
    EXPECT_EQ(warnings, 2);
    EXPECT_TRUE(log.Contains("file:///etc/passwd"));
}

TEST_F(DesktopOpenUrlTest, ReportsALauncherThatCouldNotStart) {
    isLaunchSuccessful = false;
    EXPECT_FALSE(services.OpenUrl("https://example.com"));
    EXPECT_TRUE(log.Contains("could not start xdg-open"));
}

TEST(DeviceServicesTest, InstalledProviderIsCurrentUntilNullRestoresTheDesktopOne) {
    Platform::DeviceServices& before = Platform::DeviceServices::Current();
    {
        Testing::FakeDeviceServices fake;
        EXPECT_EQ(&Platform::DeviceServices::Current(), &fake);
        Platform::DeviceServices::Install(nullptr);
        EXPECT_NE(
            dynamic_cast<Platform::DesktopDeviceServices*>(&Platform::DeviceServices::Current()),
            nullptr);
        Platform::DeviceServices::Install(&fake);
    }
    EXPECT_EQ(&Platform::DeviceServices::Current(), &before);
}

TEST(DeviceServicesTest, RefusalHappensBeforeAnyProviderSeesTheAddress) {
    Testing::FakeDeviceServices fake;
    Testing::LogCapture log;
    EXPECT_FALSE(Platform::DeviceServices::Current().OpenUrl("intent://scan"));
    EXPECT_TRUE(Platform::DeviceServices::Current().OpenUrl("https://example.com"));
    EXPECT_EQ(fake.openedUrls, (std::vector<std::string>{"https://example.com"}));
}

}  // namespace
