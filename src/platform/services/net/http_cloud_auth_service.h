#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/services/cloud_auth_service.h"

namespace Platform {

class HttpClient;

/// The cloud sign-in at the sign-in server: the game services' one-time code is exchanged for
/// the user id and a token (POST {authUrl}/cloud/exchange), and the token goes to the cloud
/// database (CloudDatabaseService::SetAuthToken). The token is kept in memory only. The
/// deletion (POST {authUrl}/cloud/delete) runs on a thread of its own with a blocking request,
/// so its result arrives on that thread, as a platform SDK's does.
class HttpCloudAuthService final : public CloudAuthService {
public:
    /// `client` is not owned and must outlive this service.
    HttpCloudAuthService(HttpClient& client, std::string authUrl);
    /// Cuts a deletion in flight short and waits for its thread.
    ~HttpCloudAuthService() override;
    HttpCloudAuthService(const HttpCloudAuthService&) = delete;
    HttpCloudAuthService& operator=(const HttpCloudAuthService&) = delete;

    /// Completes from HttpClient::DeliverCompletions. A failed exchange keeps whoever was
    /// signed in before.
    void SignInWithServerAuthCode(const std::string& serverAuthCode, SignInDone done) override;
    bool HasCurrentUser() const override;
    std::string CurrentUserId() const override;
    std::string CurrentUserToken() const override;
    void SignOut() override;
    /// One deletion at a time: a second call waits for the first one's thread. Once the server
    /// has deleted the user nobody is signed in any more; the database keeps the old token
    /// (which the server now refuses) until the next sign-in or sign-out.
    bool DeleteCurrentUser(DeleteDone done) override;

    /// How long a deletion may take to connect and in all; the HTTP client's 5 s and 15 s
    /// unless set.
    void SetDeleteTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total);

private:
    HttpClient& client;
    std::string exchangeUrl;
    std::string deleteUrl;
    std::string userId;
    std::string idToken;
    // Set by the deletion's thread once the server has deleted this user.
    std::shared_ptr<std::atomic<bool>> isUserDeleted = std::make_shared<std::atomic<bool>>(false);
    std::chrono::milliseconds deleteConnectTimeout{5000};
    std::chrono::milliseconds deleteTotalTimeout{15000};
    std::shared_ptr<std::atomic<bool>> isStopping = std::make_shared<std::atomic<bool>>(false);
    std::thread deleteWorker;
    std::shared_ptr<int> lifetime = std::make_shared<int>(0);
};

}  // namespace Platform
