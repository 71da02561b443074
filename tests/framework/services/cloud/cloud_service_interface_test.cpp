/*
 * Checks that callers waiting for the cloud SDK share one dependency check and start only when it
 * succeeds. Tests pass start callbacks to CheckDependency, then release the answer from a held SDK
 * or let the default one answer at once. The result lasts for the run, so the run state is reset
 * around each test.
 */
#include "framework/services/cloud/cloud_service_interface.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/base/common_game_bus.h"
#include "platform/core/run_state.h"
#include "platform/services/cloud_sdk_service.h"

namespace {

using Ondel::CloudServiceInterface;

// Holds the SDK's answer until the test gives it, as a slow device would.
class HeldCloudSdk final : public Platform::CloudSdkService {
public:
    void CheckAndFixDependencies(Done done) override {
        ++checks;
        pending = std::move(done);
    }
    // Needs a pending check. The callback is moved out and cleared before it runs, so a new check
    // asked from inside it would not be overwritten.
    void Answer(const std::string& status) {
        Done done = std::move(pending);
        pending = nullptr;
        done(status);
    }
    int checks = 0;
    Done pending;
};

class CloudServiceInterfaceTest : public testing::Test {
protected:
    void SetUp() override {
        Platform::RunState::ResetAll();
        Platform::CloudSdkService::Install(&sdk);
    }
    void TearDown() override {
        // Uninstalled here because the SDK is a member and dies with the fixture.
        Platform::CloudSdkService::Install(nullptr);
        Platform::RunState::ResetAll();
    }
    HeldCloudSdk sdk;
};

TEST_F(CloudServiceInterfaceTest, ManagersWaitingOnOneCheckAllStartWhenItSucceeds) {
    int remoteConfigStarts = 0;
    int storageStarts = 0;
    int busEvents = 0;
    Ondel::CommonGameBus::OnCheckDependencySuccess.Add([&] { ++busEvents; });
    CloudServiceInterface::CheckDependency([&] { ++remoteConfigStarts; });
    CloudServiceInterface::CheckDependency([&] { ++storageStarts; });
    // Two callers, one question to the SDK; the second only joins the wait.
    EXPECT_EQ(sdk.checks, 1);
    EXPECT_TRUE(CloudServiceInterface::IsDependecyCheckingCalled);
    EXPECT_EQ(remoteConfigStarts + storageStarts, 0);

    sdk.Answer("available");
    EXPECT_TRUE(CloudServiceInterface::IsDependecyAvailable);
    EXPECT_EQ(remoteConfigStarts, 1);
    EXPECT_EQ(storageStarts, 1);
    EXPECT_EQ(busEvents, 1);

    // A manager that checks after the success starts at once, with no second SDK check.
    int analyticsStarts = 0;
    CloudServiceInterface::CheckDependency([&] { ++analyticsStarts; });
    EXPECT_EQ(analyticsStarts, 1);
    EXPECT_EQ(sdk.checks, 1);
    // The waiters left the bus: a stray second event starts nobody twice.
    Ondel::CommonGameBus::OnCheckDependencySuccess.Invoke();
    EXPECT_EQ(remoteConfigStarts, 1);
    EXPECT_EQ(storageStarts, 1);
}

TEST_F(CloudServiceInterfaceTest, AFailedCheckKeepsCloudFeaturesOffWithoutRetrying) {
    int starts = 0;
    CloudServiceInterface::CheckDependency([&] { ++starts; });
    sdk.Answer("unavailable: updates required");
    EXPECT_FALSE(CloudServiceInterface::IsDependecyAvailable);
    // The failure is remembered: this later call neither asks the SDK again nor runs its callback.
    CloudServiceInterface::CheckDependency([&] { ++starts; });
    EXPECT_EQ(sdk.checks, 1);
    EXPECT_EQ(starts, 0);
}

TEST_F(CloudServiceInterfaceTest, TheDesktopSdkIsAvailableAtOnce) {
    // Null replaces the held SDK with the default one, which answers inside CheckDependency, so no
    // Answer() is needed.
    Platform::CloudSdkService::Install(nullptr);
    int starts = 0;
    CloudServiceInterface::CheckDependency([&] { ++starts; });
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(CloudServiceInterface::IsDependecyAvailable);
}

}  // namespace
