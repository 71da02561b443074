#pragma once

#include "platform/services/local/local_cloud_backend.h"
#include "support/local_test_server.h"

namespace Testing {

/// Serves `backend` from `server` (every path but the server's own remote-configuration
/// route), so the tests' faults apply to the local cloud. `backend` must outlive `server`.
void MountLocalCloud(LocalTestServer& server, Platform::LocalCloudBackend& backend);

/// A signed-in user of `backend`, made through its own sign-in and exchange.
struct LocalCloudUser {
    std::string userId;
    std::string idToken;
};
LocalCloudUser SignInLocalCloudUser(Platform::LocalCloudBackend& backend,
                                    const std::string& playerId, const std::string& secret);

/// The status of `method` (with `body`) on `user`'s own node, asked with the user's token as
/// another device of the player would.
int RequestUserNode(Platform::LocalCloudBackend& backend, const LocalCloudUser& user,
                    const std::string& method, const std::string& body = "");

/// The --config text that signs `playerId` in to the cloud of `server` and keeps its node there.
std::string SignedInCloudConfig(const LocalTestServer& server, const std::string& playerId,
                                const std::string& secret);

}  // namespace Testing
