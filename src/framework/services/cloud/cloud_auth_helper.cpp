#include "framework/services/cloud/cloud_auth_helper.h"

#include "framework/services/cloud/storage_manager.h"
#include "framework/services/profile/game_user_profile.h"
#include "framework/services/social/social_handler.h"
#include "platform/core/log.h"
#include "platform/core/run_state.h"
#include "platform/services/cloud_auth_service.h"

namespace Ondel {
namespace {

constexpr const char* kTag = "[CloudAuth] ";

/// The profile's view of the cloud user: whatever the installed authentication says now.
class CloudProfileSignIn final : public ProfileSignIn {
public:
    bool IsLoggedIn() const override { return CloudAuthHelper::IsLoggedIn(); }
    std::string UserId() const override { return CloudAuthHelper::UserId(); }
};

// Not run state: it holds nothing; the profile's install is reset with the profile.
CloudProfileSignIn profileSignIn;

}  // namespace

Platform::Event<bool> CloudAuthHelper::OnCloudLoginOutEvent;
const char* const CloudAuthHelper::editorUserId = "editor_user_id";
const Platform::RunState::Entry cloudAuthHelperRunState("CloudAuthHelper", [] {
    CloudAuthHelper::OnCloudLoginOutEvent.Clear();
});

bool CloudAuthHelper::IsLoggedIn() {
    return Platform::CloudAuthService::Current().HasCurrentUser();
}

std::string CloudAuthHelper::UserId() {
    return Platform::CloudAuthService::Current().CurrentUserId();
}

void CloudAuthHelper::Awake() {
    SingletonMono<CloudAuthHelper>::Awake();
    if (Instance() != this) return;
    cloudAuth = &Platform::CloudAuthService::Current();
    SocialHandler::OnSocialLoginOutEvent.Remove(this, &CloudAuthHelper::OnSocialLoginOut);
    SocialHandler::OnSocialLoginOutEvent.Add(this, &CloudAuthHelper::OnSocialLoginOut);
    GameUserProfile::InstallSignIn(&profileSignIn);
}

void CloudAuthHelper::Start() {
    if (StorageManager* storage = StorageManager::Instance()) Storage = *storage;
}

void CloudAuthHelper::OnDestroy() {
    SocialHandler::OnSocialLoginOutEvent.Remove(this, &CloudAuthHelper::OnSocialLoginOut);
    if (cloudAuth != nullptr) cloudAuth->SignOut();
}

void CloudAuthHelper::OnSocialLoginOut(bool isLoggedIn, const std::string& authCode) {
    if (cloudAuth == nullptr) return;
    if (!isLoggedIn) {
        cloudAuth->SignOut();
        OnCloudLoginOutEvent.Invoke(false);
        return;
    }
    // The answer may come after this object is gone: it touches only statics.
    cloudAuth->SignInWithServerAuthCode(authCode, [](Platform::CloudAuthStatus status,
                                                     const std::string& error) {
        switch (status) {
            case Platform::CloudAuthStatus::Cancelled:
                LOG_WARNING("cloud", std::string(kTag) + "SignInWithCredentialAsync was canceled.");
                return;
            case Platform::CloudAuthStatus::Faulted:
                LOG_WARNING("cloud", std::string(kTag) + error + "; playing as a guest");
                return;
            case Platform::CloudAuthStatus::Completed:
                LOG_INFO("cloud", std::string(kTag) + "signed in as " + UserId());
                OnCloudLoginOutEvent.Invoke(true);
                return;
        }
    });
}

void CloudAuthHelper::DeleteUserAccount(std::function<void(bool)> callback) {
    deleteActionCallback = std::move(callback);
    // A fresh status each time: an answer still owed to an earlier deletion lands in the old one.
    deleteActionStatus = std::make_shared<DeleteActionStatus>();
    if (cloudAuth == nullptr) return;
    const Platform::RoutineId waiting = StartCoroutine(WaitForDeletion());
    const bool isAsked = cloudAuth->DeleteCurrentUser(
        [status = deleteActionStatus](Platform::CloudAuthStatus result, const std::string& error) {
            // The worker thread: only the status may be touched here, not even the log.
            if (result == Platform::CloudAuthStatus::Completed) {
                status->value.store(kDeleteDone);
                return;
            }
            if (result == Platform::CloudAuthStatus::Faulted) status->error = error;
            status->value.store(kDeleteFailed);
        });
    if (!isAsked) StopCoroutine(waiting);
}

Platform::Routine CloudAuthHelper::WaitForDeletion() {
    const std::shared_ptr<DeleteActionStatus> status = deleteActionStatus;
    // Named, not a temporary of the co_await: GCC 12 destroys such a temporary twice, and this
    // one owns a share of the status.
    Platform::WaitWhile pending{[status] { return status->value.load() == kDeletePending; }};
    co_await pending;
    std::function<void(bool)> callback = std::move(deleteActionCallback);
    deleteActionCallback = {};
    if (status->value.load() == kDeleteDone) {
        LOG_INFO("cloud", std::string(kTag) + "the cloud user is deleted");
        if (callback) callback(true);
        co_return;
    }
    if (!status->error.empty()) LOG_ERROR("cloud", std::string(kTag) + status->error);
    ReAuthenticate([](int) {});
    if (callback) callback(false);
}

void CloudAuthHelper::ReAuthenticate(std::function<void(int)>) {}

}  // namespace Ondel
