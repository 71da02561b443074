#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/services/cloud_auth_service.h"
#include "platform/services/game_services_service.h"

namespace Testing {

/// Game services whose sign-in answers when the test says. Installs itself for its lifetime.
class FakeGameServices final : public Platform::GameServicesService {
public:
    FakeGameServices();
    ~FakeGameServices() override;
    FakeGameServices(const FakeGameServices&) = delete;
    FakeGameServices& operator=(const FakeGameServices&) = delete;

    void Authenticate(AuthenticateDone done) override;
    bool IsAuthenticated() const override { return isAuthenticated; }
    void SignOut() override;
    void ShowAchievementsUI() override { ++achievementsScreens; }
    void UnlockAchievement(const std::string& achievementId, Done done) override;
    void LoadAchievements(Done done) override;

    /// Answers the oldest sign-in still waiting.
    void AnswerSignIn(bool isSuccess, const std::string& serverAuthCode = "code-1");
    int WaitingSignIns() const { return static_cast<int>(waiting.size()); }

    bool isAuthenticated = false;
    int signIns = 0;
    int signOuts = 0;
    int achievementsScreens = 0;
    std::vector<std::string> unlockRequests;

private:
    std::vector<AuthenticateDone> waiting;
};

/// A cloud authentication whose answers the test gives: sign-ins on the main thread when the
/// test says, the deletion's from a thread of the test's own. Installs itself for its lifetime.
class FakeCloudAuth final : public Platform::CloudAuthService {
public:
    FakeCloudAuth();
    ~FakeCloudAuth() override;
    FakeCloudAuth(const FakeCloudAuth&) = delete;
    FakeCloudAuth& operator=(const FakeCloudAuth&) = delete;

    void SignInWithServerAuthCode(const std::string& serverAuthCode, SignInDone done) override;
    bool HasCurrentUser() const override { return !userId.empty(); }
    std::string CurrentUserId() const override { return userId; }
    std::string CurrentUserToken() const override { return userId.empty() ? "" : "token"; }
    void SignOut() override;
    bool DeleteCurrentUser(DeleteDone done) override;

    /// Answers the oldest sign-in: Completed signs `newUserId` in.
    void AnswerSignIn(Platform::CloudAuthStatus status, const std::string& newUserId = "user1");
    /// Answers the deletion from another thread, and waits for that thread.
    void AnswerDeletionFromWorker(Platform::CloudAuthStatus status);

    std::string userId;
    std::vector<std::string> codes;
    int signOuts = 0;
    int deletions = 0;

private:
    std::vector<SignInDone> waiting;
    DeleteDone deletion;
};

}  // namespace Testing
