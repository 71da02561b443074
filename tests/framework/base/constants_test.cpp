#include "framework/base/constants.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/log_capture.h"

namespace {

class ConstantsConfigurationTest : public testing::Test {
protected:
    void SetUp() override { Ondel::Constants::ResetConfiguration(); }
    void TearDown() override { Ondel::Constants::ResetConfiguration(); }
};

TEST_F(ConstantsConfigurationTest, PlaceholdersAreOpenableAddressesUntilConfigured) {
    const Ondel::WebUrlValues& urls = Ondel::Constants::WebUrl();
    for (const std::string& url : {urls.PrivacyPolicy, urls.TermsOfServices, urls.Support,
                                   urls.RateUs, urls.CurrentAppURLOnCurrentStore}) {
        EXPECT_TRUE(url.starts_with("https://example.com/")) << url;
    }
    EXPECT_EQ(urls.RateUs, "https://example.com/store/apps/details?id=com.example.brolt");
    EXPECT_EQ(Ondel::Constants::MailIds().Support, "support@example.com");
}

TEST_F(ConstantsConfigurationTest, LoadsTheMakersAddressesFromConfiguration) {
    Ondel::Constants::LoadConfiguration(nlohmann::json::parse(R"({
        "WebUrl": {
            "PrivacyPolicy": "https://maker.test/privacy",
            "TermsOfServices": "https://maker.test/terms",
            "Support": "https://maker.test/help",
            "StorePage": "https://store.test/app?id=",
            "ApplicationId": "test.maker.brolt"
        },
        "MailIds": {"Support": "help@maker.test"}
    })"));
    const Ondel::WebUrlValues& urls = Ondel::Constants::WebUrl();
    EXPECT_EQ(urls.PrivacyPolicy, "https://maker.test/privacy");
    EXPECT_EQ(urls.TermsOfServices, "https://maker.test/terms");
    EXPECT_EQ(urls.Support, "https://maker.test/help");
    EXPECT_EQ(urls.RateUs, "https://store.test/app?id=test.maker.brolt");
    EXPECT_EQ(urls.CurrentAppURLOnCurrentStore, urls.RateUs);
    EXPECT_EQ(Ondel::Constants::MailIds().Support, "help@maker.test");
}

TEST_F(ConstantsConfigurationTest, AbsentMembersKeepTheirValuesAndBadOnesAreLogged) {
    Testing::LogCapture log;
    Ondel::Constants::LoadConfiguration(nlohmann::json::parse(R"({
        "WebUrl": {"ApplicationId": "test.other", "Support": 7},
        "MailIds": "help@maker.test"
    })"));
    const Ondel::WebUrlValues& urls = Ondel::Constants::WebUrl();
    EXPECT_EQ(urls.RateUs, "https://example.com/store/apps/details?id=test.other");
    EXPECT_EQ(urls.Support, "https://example.com/brolt/support");
    EXPECT_EQ(urls.PrivacyPolicy, "https://example.com/brolt/privacy");
    EXPECT_EQ(Ondel::Constants::MailIds().Support, "support@example.com");
    EXPECT_EQ(log.Records().size(), 2u);
    EXPECT_TRUE(log.Contains("WebUrl.Support"));
}

TEST_F(ConstantsConfigurationTest, ResetPutsThePlaceholdersBack) {
    Ondel::Constants::SetMailIds({"someone@maker.test"});
    Ondel::Constants::ResetConfiguration();
    EXPECT_EQ(Ondel::Constants::MailIds().Support, "support@example.com");
}

}  // namespace
