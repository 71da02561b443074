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
LocalCloudUser SignInLocalCloudUser(Platform::LocalCloudBackend& backend, const std::string& playerId,
                                    const std::string& secret);

}  // namespace Testing
