#pragma once

#include <functional>
#include <string>

namespace Platform {

/// How one cloud authentication request ended.
enum class CloudAuthStatus { Completed, Faulted, Cancelled };

/// The cloud backend's authentication: a sign-in with the game services' one-time code, the
/// current user, and the user's deletion. The sign-in's completion arrives on the main thread;
/// the deletion's arrives on a worker thread. Main thread only otherwise. The installed
/// provider is not owned; until one is installed nobody is signed in and sign-ins fault.
class CloudAuthService {
public:
    /// `error` says why it faulted, with no code, token or secret in it.
    using SignInDone = std::function<void(CloudAuthStatus status, const std::string& error)>;
    /// Runs on a worker thread: it may only hand the result over (an atomic, a queue).
    using DeleteDone = std::function<void(CloudAuthStatus status, const std::string& error)>;

    virtual ~CloudAuthService() = default;

    virtual void SignInWithServerAuthCode(const std::string& serverAuthCode, SignInDone done) = 0;
    virtual bool HasCurrentUser() const = 0;
    /// "" when nobody is signed in.
    virtual std::string CurrentUserId() const = 0;
    /// The current user's token for the cloud database; "" when none. Never logged.
    virtual std::string CurrentUserToken() const = 0;
    virtual void SignOut() = 0;
    /// Deletes the current user on the server. False, with nothing asked and `done` never
    /// called, when nobody is signed in.
    virtual bool DeleteCurrentUser(DeleteDone done) = 0;

    static CloudAuthService& Current();
    /// Installs `service` (not owned) or, with null, the signed-out fallback again.
    static void Install(CloudAuthService* service);
};

}  // namespace Platform
