#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

#include "framework/services/cloud/cloud_auth_helper.h"
#include "framework/services/cloud/storage_manager.h"
#include "framework/services/profile/game_user_profile.h"
#include "game/core/game_coins.h"
#include "platform/services/local/local_cloud_backend.h"
#include "platform/store/player_prefs.h"
#include "support/game_app_fixture.h"
#include "support/local_cloud_mount.h"
#include "support/local_test_server.h"

namespace {

using Json = nlohmann::json;
using Platform::LocalCloudBackend;
using Testing::LocalTestServer;

constexpr const char* kPlayer = "player-9";
constexpr const char* kSecret = "flow-s3cret";

// The whole game against the local cloud on loopback: sign-in, merge, writes, listeners.
class CloudSyncFlowTest : public Testing::GameAppTest {
protected:
    CloudSyncFlowTest() {
        isBootedInSetUp = false;
        backend.SetKeepAliveInterval(std::chrono::milliseconds(200));
        backend.AddPlayer(kPlayer, kSecret);
        Testing::MountLocalCloud(server, backend);
        user = Testing::SignInLocalCloudUser(backend, kPlayer, kSecret);
    }
    ~CloudSyncFlowTest() override { backend.Shutdown(); }

    void BootSignedIn() {
        setup.configJson = Testing::SignedInCloudConfig(server, kPlayer, kSecret);
        BootApp();
    }
    // Another device of the same player writes below its node.
    void PatchNodeFromElsewhere(const Json& updates) {
        ASSERT_EQ(Testing::RequestUserNode(backend, user, "PATCH", updates.dump()), 200);
    }
    Json Node(const std::string& below = "") const {
        return backend.ValueAt("u/" + user.userId + (below.empty() ? "" : "/" + below));
    }
    bool RunUntilMerged() {
        return RunRealTimeUntil([] { return !Ondel::GameUserProfile::isGuest; });
    }
    static int StoredGameCoins() {
        return Platform::PlayerPrefs::GetInt(Ondel::GameUserProfile::GameCoinKey, 0);
    }

    LocalCloudBackend backend;
    LocalTestServer server;
    Testing::LocalCloudUser user;
};

TEST_F(CloudSyncFlowTest, AFreshSignInReadsAndMergesThePlayersNode) {
    PatchNodeFromElsewhere({{"o", 1}, {"v", 1}, {"e/c", 420}, {"e/pc", 30}});
    BootSignedIn();
    ASSERT_TRUE(RunUntilMerged());
    EXPECT_EQ(Ondel::CloudAuthHelper::UserId(), user.userId);
    // The pending coins join the cloud balance, and the server is told they were taken. The
    // balance listener's first snapshot may still carry the 420 from before the merge's write,
    // so the game settles on 450 once the server has it.
    ASSERT_TRUE(RunRealTimeUntil([this] { return Node("e/pc") == Json(0); }));
    EXPECT_EQ(Node("e/c"), Json(450));
    EXPECT_TRUE(RunRealTimeUntil([] {
        return StoredGameCoins() == 450 && Ondel::GameUserProfile::Coins() == 450;
    })) << StoredGameCoins() << " " << Ondel::GameUserProfile::Coins();
}

TEST_F(CloudSyncFlowTest, EachCoinChangeWritesTheBalanceWithTheCommonFields) {
    BootSignedIn();
    ASSERT_TRUE(RunRealTimeUntil([] { return Ondel::CloudAuthHelper::IsLoggedIn(); }));
    // A new player: no node until the first write makes it.
    ASSERT_TRUE(RunRealTimeUntil([] { return Ondel::GameUserProfile::IsLoggedIn(); }));
    StepFrames(20);
    const int before = Brolt::GameCoins::Balance();
    Brolt::GameCoins::Add(25);
    ASSERT_TRUE(RunRealTimeUntil([&] { return Node("e/c") == Json(before + 25); }));
    const Json node = Node();
    EXPECT_EQ(node.value("o", 0), 1);
    EXPECT_TRUE(node.contains("v"));
    EXPECT_GT(node.value("ts", int64_t{0}), int64_t{1'600'000'000'000});
}

TEST_F(CloudSyncFlowTest, ABalanceChangedOnTheServerReachesTheGameThroughTheStream) {
    PatchNodeFromElsewhere({{"o", 1}, {"e/c", 100}});
    BootSignedIn();
    ASSERT_TRUE(RunUntilMerged());
    ASSERT_EQ(StoredGameCoins(), 100);
    PatchNodeFromElsewhere({{"e/c", 777}});
    ASSERT_TRUE(RunRealTimeUntil([] { return StoredGameCoins() == 777; }));
    EXPECT_EQ(Ondel::GameUserProfile::Coins(), 777);
}

TEST_F(CloudSyncFlowTest, RemovingTheNodeAndDeletingTheUserClearTheCloud) {
    PatchNodeFromElsewhere({{"o", 1}, {"e/c", 60}});
    BootSignedIn();
    ASSERT_TRUE(RunUntilMerged());

    std::optional<bool> removed;
    Ondel::StorageManager::Instance()->RemoveUserData([&](bool isDone) { removed = isDone; });
    ASSERT_TRUE(RunRealTimeUntil([&] { return removed.has_value(); }));
    EXPECT_TRUE(*removed);
    EXPECT_TRUE(Node().is_null());

    std::optional<bool> deleted;
    Ondel::CloudAuthHelper::Instance()->DeleteUserAccount([&](bool isDone) { deleted = isDone; });
    ASSERT_TRUE(RunRealTimeUntil([&] { return deleted.has_value(); }));
    EXPECT_TRUE(*deleted);
    // The deleted user's token opens nothing any more.
    EXPECT_EQ(Testing::RequestUserNode(backend, user, "GET"), 401);
    // Local progress is not touched by the cloud side alone.
    EXPECT_EQ(StoredGameCoins(), 60);
}

}  // namespace
