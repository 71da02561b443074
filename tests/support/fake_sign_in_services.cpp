#include "support/fake_sign_in_services.h"

#include <thread>

namespace Testing {

FakeGameServices::FakeGameServices() {
    Platform::GameServicesService::Install(this);
}

FakeGameServices::~FakeGameServices() {
    Platform::GameServicesService::Install(nullptr);
}

void FakeGameServices::Authenticate(AuthenticateDone done) {
    ++signIns;
    waiting.push_back(std::move(done));
}

void FakeGameServices::SignOut() {
    ++signOuts;
    isAuthenticated = false;
}

void FakeGameServices::UnlockAchievement(const std::string& achievementId, Done done) {
    unlockRequests.push_back(achievementId);
    if (done) done(isAuthenticated);
}

void FakeGameServices::LoadAchievements(Done done) {
    if (done) done(isAuthenticated);
}

void FakeGameServices::AnswerSignIn(bool isSuccess, const std::string& serverAuthCode) {
    if (waiting.empty()) return;
    AuthenticateDone done = std::move(waiting.front());
    waiting.erase(waiting.begin());
    isAuthenticated = isSuccess;
    if (done) done(isSuccess, isSuccess ? serverAuthCode : "");
}

FakeCloudAuth::FakeCloudAuth() {
    Platform::CloudAuthService::Install(this);
}

FakeCloudAuth::~FakeCloudAuth() {
    Platform::CloudAuthService::Install(nullptr);
}

void FakeCloudAuth::SignInWithServerAuthCode(const std::string& serverAuthCode, SignInDone done) {
    codes.push_back(serverAuthCode);
    waiting.push_back(std::move(done));
}

void FakeCloudAuth::SignOut() {
    ++signOuts;
    userId.clear();
}

bool FakeCloudAuth::DeleteCurrentUser(DeleteDone done) {
    if (userId.empty()) return false;
    ++deletions;
    deletion = std::move(done);
    return true;
}

void FakeCloudAuth::AnswerSignIn(Platform::CloudAuthStatus status, const std::string& newUserId) {
    if (waiting.empty()) return;
    SignInDone done = std::move(waiting.front());
    waiting.erase(waiting.begin());
    if (status == Platform::CloudAuthStatus::Completed) userId = newUserId;
    if (done) done(status, status == Platform::CloudAuthStatus::Faulted ? "the fake refuses" : "");
}

void FakeCloudAuth::AnswerDeletionFromWorker(Platform::CloudAuthStatus status) {
    DeleteDone done = std::move(deletion);
    deletion = {};
    std::thread worker([done = std::move(done), status] {
        if (done) done(status, status == Platform::CloudAuthStatus::Faulted ? "gone wrong" : "");
    });
    worker.join();
}

}  // namespace Testing
