#include "framework/services/remote_config/remote_config_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "framework/services/remote_config/rc_keys.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/services/cloud_sdk_service.h"
#include "platform/services/remote_config_service.h"
#include "support/engine_fixture.h"
#include "support/fake_remote_config.h"

namespace {

using Ondel::RCKeys;
using Ondel::RemoteConfigManager;
using Reason = Platform::RemoteConfigFetchResult::Reason;

// Holds the SDK's readiness answer until the test gives it.
class HeldCloudSdk final : public Platform::CloudSdkService {
public:
    void CheckAndFixDependencies(Done done) override { pending = std::move(done); }
    void Answer(const std::string& status) {
        Done done = std::move(pending);
        pending = nullptr;
        done(status);
    }
    Done pending;
};

class RemoteConfigManagerTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Platform::CloudSdkService::Install(&sdk);
        Platform::RemoteConfigService::Install(&remote);
        // What an earlier run activated.
        remote.values = {{std::string(RCKeys::LevelDesign), R"({"rows":1})"}};
    }
    void TearDown() override {
        EngineTest::TearDown();
        Platform::RemoteConfigService::Install(nullptr);
        Platform::CloudSdkService::Install(nullptr);
    }
    RemoteConfigManager& StartManager() {
        LoadTestScene([](Platform::Scene& scene) {
            scene.CreateGameObject("RemoteConfigManager").AddComponent<RemoteConfigManager>();
        });
        Step();
        return *RemoteConfigManager::Instance();
    }

    HeldCloudSdk sdk;
    Testing::FakeRemoteConfig remote;
};

TEST_F(RemoteConfigManagerTest, RegistersTheDefaultsAndFetchesOnlyOnceTheSdkIsAvailable) {
    StartManager();
    EXPECT_EQ(remote.registrations, 0);
    EXPECT_EQ(remote.fetches, 0);

    sdk.Answer("available");
    EXPECT_EQ(remote.registrations, 1);
    EXPECT_EQ(remote.fetches, 1);
    EXPECT_EQ(remote.lastCacheExpiration, std::chrono::seconds(0));
    EXPECT_EQ(remote.GetValue(RCKeys::WelcomeRewards), "300");
    EXPECT_EQ(remote.GetValue(RCKeys::DelayBetweenInterstitialAd), "120");
    EXPECT_EQ(remote.GetValue(RCKeys::DailyRewards), "[50,100,150,200,300,500,700]");
    EXPECT_EQ(remote.GetValue(RCKeys::RateUsSessionCount), "3,3");
    EXPECT_EQ(remote.GetValue(RCKeys::AllowedShapeType), "{}");
    EXPECT_FALSE(remote.GetValue(RCKeys::IapProducts).empty());
    // Game keys have no default.
    EXPECT_EQ(remote.GetValue(RCKeys::CoinDrop), "");
}

TEST_F(RemoteConfigManagerTest, FetchedValuesApplyAtTheFirstReadAfterActivation) {
    StartManager();
    sdk.Answer("available");
    // The fetch is out: reads still see what the earlier run activated.
    EXPECT_EQ(remote.GetValue(RCKeys::LevelDesign), R"({"rows":1})");

    remote.AnswerFetch({{std::string(RCKeys::LevelDesign), R"({"rows":2})"},
                        {std::string(RCKeys::WelcomeRewards), "500"}});
    EXPECT_EQ(remote.GetValue(RCKeys::LevelDesign), R"({"rows":2})");
    EXPECT_EQ(remote.GetValue(RCKeys::WelcomeRewards), "500");
    EXPECT_TRUE(log.HasLineContaining(Platform::LogLevel::Info, "welcome_reward = 500"));
}

TEST_F(RemoteConfigManagerTest, AFailedFetchSaysWhyAndKeepsTheValuesInForce) {
    const std::pair<Reason, const char*> cases[] = {
        {Reason::Invalid, "invalid"}, {Reason::Throttled, "throttled"}, {Reason::Error, "error"}};
    RemoteConfigManager& manager = StartManager();
    sdk.Answer("available");
    remote.FailFetch(Reason::Error);
    for (const auto& [reason, name] : cases) {
        SCOPED_TRACE(name);
        manager.InitialsieRemoteConfig();
        remote.FailFetch(reason);
        EXPECT_TRUE(log.HasLineContaining(Platform::LogLevel::Info,
                                          std::string("fetch failed (") + name + ")"));
        EXPECT_EQ(remote.GetValue(RCKeys::LevelDesign), R"({"rows":1})");
    }
}

TEST_F(RemoteConfigManagerTest, AnAnswerAfterTheManagerIsGoneActivatesNothing) {
    RemoteConfigManager& manager = StartManager();
    sdk.Answer("available");
    Platform::Destroy(manager.gameObject());
    Step();
    remote.AnswerFetch({{std::string(RCKeys::LevelDesign), R"({"rows":9})"}});
    EXPECT_EQ(remote.GetValue(RCKeys::LevelDesign), R"({"rows":1})");
}

TEST_F(RemoteConfigManagerTest, AFailedDependencyCheckLeavesTheServiceUntouched) {
    StartManager();
    sdk.Answer("unavailable");
    EXPECT_EQ(remote.registrations, 0);
    EXPECT_EQ(remote.fetches, 0);
    EXPECT_EQ(TakeProblems().size(), 1u);
}

TEST_F(RemoteConfigManagerTest, DefaultsCanBeReadOverriddenAndListed) {
    RemoteConfigManager& manager = StartManager();
    EXPECT_EQ(manager.GetDefaultValue(""), "");
    EXPECT_EQ(manager.GetDefaultValue("no_such_key"), "");
    EXPECT_EQ(manager.GetDefaultValue(RCKeys::ShopRewardedVideoCount), "25");
    manager.AddOrReplaceRealValueWithDebugValue(std::string(RCKeys::ShopRewardedVideoCount), 40);
    EXPECT_EQ(manager.GetDefaultValue(RCKeys::ShopRewardedVideoCount), "40");

    sdk.Answer("available");
    EXPECT_EQ(remote.GetValue(RCKeys::ShopRewardedVideoCount), "40");
    manager.LogAllValuesFromRemoteConfig();
    EXPECT_TRUE(log.HasLineContaining(Platform::LogLevel::Info, "shop_rv_coin : 40"));
    EXPECT_TRUE(log.HasLineContaining(Platform::LogLevel::Info, R"(level_design : {"rows":1})"));
}

}  // namespace
