#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "framework/base/singleton_mono.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace Platform {
class CloudAuthService;
}

namespace Ondel {

class StorageManager;

/// The cloud sign-in: it follows the game-services sign-in (OnSocialLoginOutEvent), exchanges
/// the one-time code for a cloud user and publishes the result as OnCloudLoginOutEvent. While
/// it lives, the profile asks it who the cloud user is.
class CloudAuthHelper : public SingletonMono<CloudAuthHelper> {
public:
    static constexpr int kDeletePending = 0;
    static constexpr int kDeleteFailed = 1;
    static constexpr int kDeleteDone = 2;

    /// Not owned: the cloud authentication taken when this is created.
    Platform::CloudAuthService* cloudAuth = nullptr;
    Platform::Handle<StorageManager> Storage;
    /// What the deletion's worker thread hands to the main thread: the error is written
    /// before the status, and read only once the status is no longer pending.
    struct DeleteActionStatus {
        /// 0 pending, 1 failed, 2 done.
        std::atomic<int> value{kDeletePending};
        std::string error;
    };
    /// Shared, so an answer that comes late outlives this object.
    std::shared_ptr<DeleteActionStatus> deleteActionStatus = std::make_shared<DeleteActionStatus>();
    int reAuthenticationStatus = 0;
    std::function<void(bool)> deleteActionCallback;

    /// Raised on the main thread: true after a cloud sign-in, false after a sign-out.
    static Platform::Event<bool> OnCloudLoginOutEvent;
    /// The user id the engine's editor would use; there is no editor here.
    static const char* const editorUserId;

    /// Whether the cloud authentication has a current user.
    static bool IsLoggedIn();
    /// The current user's id, or "".
    static std::string UserId();

    /// Deletes the cloud user. The callback runs on the main thread: true once deleted, false
    /// when the deletion failed. With nobody signed in nothing happens and it never runs.
    void DeleteUserAccount(std::function<void(bool)> callback);
    /// Reports nothing in this build; a failed deletion therefore ends in false.
    void ReAuthenticate(std::function<void(int)> callback);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnSocialLoginOut(bool isLoggedIn, const std::string& authCode);
    Platform::Routine WaitForDeletion();
};

}  // namespace Ondel
