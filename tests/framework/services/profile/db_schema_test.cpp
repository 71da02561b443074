#include "framework/services/profile/db_schema.h"

#include <gtest/gtest.h>

#include <string_view>

#include "support/fake_device_services.h"

namespace {

using Ondel::DBSchema;

TEST(DBSchemaTest, NodeNamesAreTheCloudLayout) {
    const std::pair<std::string_view, std::string_view> kNodes[] = {
        {DBSchema::Node::Users, "u"},
        {DBSchema::Node::Themes, "t"},
        {DBSchema::Node::CurrentTheme, "ct"},
        {DBSchema::Node::Modes, "m"},
        {DBSchema::Node::Economy, "e"},
        {DBSchema::Node::Coins, "c"},
        {DBSchema::Node::BestScore, "bs"},
        {DBSchema::Node::RemoveAds, "ra"},
        {DBSchema::Node::OS, "o"},
        {DBSchema::Node::VersionCode, "v"},
        {DBSchema::Node::DailyReward, "dr"},
        {DBSchema::Node::TimeStamp, "ts"},
        {DBSchema::Node::Achivement, "a"},
        {DBSchema::Node::BestScoreBreakCount, "sb"},
        {DBSchema::Node::LineBreakCount, "lb"},
        {DBSchema::Node::PendingCoins, "pc"},
    };
    for (const auto& [name, expected] : kNodes) EXPECT_EQ(name, expected);
    EXPECT_EQ(DBSchema::ThemesId::Default, "d");
    EXPECT_EQ(DBSchema::ModesId::Tutorial, "w");
    EXPECT_EQ(DBSchema::Value::CurrentOS, 1);
    EXPECT_EQ(DBSchema::Value::ModeCongratulationPopupShown, 2);
}

TEST(DBSchemaTest, VersionCodeIsReadFromTheDeviceOncePerRun) {
    DBSchema::Reset();
    Testing::FakeDeviceServices device;
    device.versionCode = 42;
    EXPECT_EQ(DBSchema::Value::VersionCode(), 42);
    device.versionCode = 43;
    EXPECT_EQ(DBSchema::Value::VersionCode(), 42);

    DBSchema::Reset();
    device.versionCode = -1;  // the package query failed
    EXPECT_EQ(DBSchema::Value::VersionCode(), -1);
    DBSchema::Reset();
}

TEST(DBSchemaTest, DatabaseAddressComesFromConfigurationAndIsGoneAfterReset) {
    DBSchema::Reset();
    EXPECT_EQ(DBSchema::DBUrls::DefaultUrl(), "");
    DBSchema::DBUrls::SetDefaultUrl("https://db.example.test");
    EXPECT_EQ(DBSchema::DBUrls::DefaultUrl(), "https://db.example.test");
    DBSchema::Reset();
    EXPECT_EQ(DBSchema::DBUrls::DefaultUrl(), "");
}

}  // namespace
