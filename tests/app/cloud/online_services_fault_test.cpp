/*
 * Boots the game with its auth, database, remote config and analytics addresses all on one local
 * server that fails in a given way, and checks that stored progress survives. Each run sets the
 * fault before the boot, steps frames for two seconds of real time and then reads the player
 * preferences, the profile and the log. FaultCase supplies the fault and the log text expected
 * from it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "framework/services/profile/game_user_profile.h"
#include "platform/services/local/local_cloud_backend.h"
#include "platform/store/player_prefs.h"
#include "support/case_name.h"
#include "support/game_app_fixture.h"
#include "support/local_cloud_mount.h"
#include "support/local_test_server.h"

namespace {

using Json = nlohmann::json;
using Platform::LocalCloudBackend;
using Testing::LocalTestServer;
using SteadyClock = std::chrono::steady_clock;

constexpr const char* kPlayer = "player-3";
constexpr const char* kSecret = "fault-s3cret";
// Written to the stored preferences before the boot. Neither number is 0, so a reset to zero would
// show.
constexpr int kStoredCoins = 1234;
constexpr int kStoredLevel = 7;
constexpr int kSceneBuildFrames = 5;

struct FaultCase {
    const char* name;
    LocalTestServer::Fault fault;
    /// What the log must say failed, by category and fragment; empty for a server that hangs.
    std::vector<std::pair<const char*, const char*>> failures;
};

// Every online service points at one server that fails; the game must not notice beyond a log.
class OnlineServicesFaultTest : public Testing::GameAppTest,
                                public testing::WithParamInterface<FaultCase> {
protected:
    OnlineServicesFaultTest() {
        // The test boots the game itself, because the fault has to be set first.
        isBootedInSetUp = false;
        backend.AddPlayer(kPlayer, kSecret);
        Testing::MountLocalCloud(server, backend);
        setup.storedInts = {{std::string(Ondel::GameUserProfile::GameCoinKey), kStoredCoins},
                            {"levelProgress", kStoredLevel}};
        setup.configJson = Json{
            {"AuthUrl", server.Url("")},
            {"DatabaseUrl", server.Url(LocalCloudBackend::kDatabasePath)},
            {"RemoteConfigUrl", server.Url(LocalCloudBackend::kRemoteConfigPath)},
            {"AnalyticsUrl", server.Url(LocalCloudBackend::kAnalyticsPath)},
            {"PlayerId", kPlayer},
            {"PlayerSecret",
             kSecret}}.dump();
    }
    // Runs before the members are destroyed, so the backend is shut down while the server still
    // exists; the server then goes first, being declared last.
    ~OnlineServicesFaultTest() override { backend.Shutdown(); }

    LocalCloudBackend backend;
    LocalTestServer server;
};

TEST_P(OnlineServicesFaultTest, TheGamePlaysOnWithItsProgressAndSaysWhatFailed) {
    server.SetFault(GetParam().fault);
    // Ten seconds outlast the two-second loop below, so a slow answer cannot arrive within it.
    server.SetSlowSeconds(10);
    BootApp();

    // The first frames build the scene, which is not the network's doing.
    StepFrames(kSceneBuildFrames);
    // Two seconds of real time: the requests are out and, but for the slow server, answered.
    SteadyClock::duration longest{};
    const auto end = SteadyClock::now() + std::chrono::seconds(2);
    while (SteadyClock::now() < end) {
        const auto start = SteadyClock::now();
        StepFrames(1);
        // Taken before the sleep, so only the frame's own work counts. The result is printed, not
        // checked.
        longest = std::max(longest, SteadyClock::now() - start);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::printf("longest frame after the scene was built, server %s: %.2f ms\n", GetParam().name,
                std::chrono::duration<double, std::milli>(longest).count());

    // A server that is down receives nothing, so its count says nothing about the game.
    if (GetParam().fault != LocalTestServer::Fault::Down) {
        EXPECT_GT(server.RequestCount(), 0) << "the services did try the server";
    }
    EXPECT_FALSE(StateChanges().empty()) << "the game went on to its menu";
    EXPECT_TRUE(Ondel::GameUserProfile::isGuest);
    EXPECT_EQ(Platform::PlayerPrefs::GetInt(Ondel::GameUserProfile::GameCoinKey), kStoredCoins);
    EXPECT_EQ(Platform::PlayerPrefs::GetInt("levelProgress"), kStoredLevel);
    // Category and fragment must stand in the same log line. An empty category matches any line,
    // since find returns 0 for an empty string. The slow case lists no failures and skips this
    // loop.
    for (const auto& [category, fragment] : GetParam().failures) {
        bool isSaid = false;
        for (const std::string& line : ProblemLines()) {
            isSaid = isSaid || (line.find(category) != std::string::npos &&
                                line.find(fragment) != std::string::npos);
        }
        EXPECT_TRUE(isSaid) << category << ": " << fragment;
    }
    // Looks through all messages, not only the problem lines, for the player's secret.
    for (const std::string& line : log.Messages()) {
        EXPECT_EQ(line.find(kSecret), std::string::npos) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Servers, OnlineServicesFaultTest,
    testing::Values(FaultCase{"Down",
                              LocalTestServer::Fault::Down,
                              {{"config", "fetch failed"},
                               {"analytics", "failed"},
                               {"", "playing as a guest"}}},
                    FaultCase{"ServerError",
                              LocalTestServer::Fault::ServerError,
                              {{"config", "answered 500"},
                               {"analytics", "answered 500"},
                               {"", "playing as a guest"}}},
                    FaultCase{"Garbage",
                              LocalTestServer::Fault::Garbage,
                              {{"config", "not a JSON object"}, {"", "playing as a guest"}}},
                    FaultCase{"SlowByTenSeconds", LocalTestServer::Fault::Slow, {}}),
    Testing::CaseName());

}  // namespace
