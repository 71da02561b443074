#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "game/config/remote_config_manager.h"
#include "support/game_app_fixture.h"
#include "support/local_test_server.h"
#include "support/log_capture.h"

namespace {

using Testing::LocalTestServer;

class RemoteConfigFetchBootTest : public Testing::GameAppTest {
protected:
    LocalTestServer server;

    void BootAgainst(const std::string& url) {
        setup.configJson = R"({"RemoteConfigUrl": ")" + url + R"("})";
        BootApp();
    }
};

TEST_F(RemoteConfigFetchBootTest, TheFetchedRecordsApplyFramesLaterAndSurviveAnOfflineBoot) {
    server.SetRemoteConfig(R"({"level_design": {"tagMinMultiplier": 2.5}})", "\"a\"");
    BootAgainst(server.Url(LocalTestServer::kRemoteConfigPath));
    // The first frame does not wait for the network.
    EXPECT_FLOAT_EQ(Brolt::RemoteConfigManager::LevelDesign().tagMinMultiplier, 1.0f);
    ASSERT_TRUE(RunRealTimeUntil(
        [] { return Brolt::RemoteConfigManager::LevelDesign().tagMinMultiplier == 2.5f; }));

    server.SetFault(LocalTestServer::Fault::Down);
    Testing::LogCapture configLog("config");
    BootWith(setup);
    EXPECT_FLOAT_EQ(Brolt::RemoteConfigManager::LevelDesign().tagMinMultiplier, 2.5f);
    ASSERT_TRUE(RunRealTimeUntil([&] { return configLog.Contains("fetch failed"); }));
    EXPECT_FLOAT_EQ(Brolt::RemoteConfigManager::LevelDesign().tagMinMultiplier, 2.5f);
}

TEST_F(RemoteConfigFetchBootTest, PlainHttpToAnotherHostIsRefusedAndTheGamePlaysOn) {
    Testing::LogCapture configLog("config");
    BootAgainst("http://example.invalid/rc.json?auth=SECRET");
    ASSERT_TRUE(RunRealTimeUntil([&] { return configLog.Contains("refused"); }));
    EXPECT_FALSE(configLog.Contains("SECRET"));
    EXPECT_FLOAT_EQ(Brolt::RemoteConfigManager::LevelDesign().tagMinMultiplier, 1.0f);
}

}  // namespace
