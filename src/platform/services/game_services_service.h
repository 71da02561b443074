#pragma once

#include <functional>
#include <string>

namespace Platform {

/// The platform's game services: the player's sign-in, which yields a one-time server
/// authorization code for the cloud sign-in, and the achievements. Completions arrive on the
/// main thread. Main thread only. The installed provider is not owned; until one is installed
/// the player stays signed out and every request fails at once.
class GameServicesService {
public:
    /// `serverAuthCode` is "" unless `isSuccess`.
    using AuthenticateDone = std::function<void(bool isSuccess, const std::string& serverAuthCode)>;
    using Done = std::function<void(bool isSuccess)>;

    virtual ~GameServicesService() = default;

    /// Signs the local player in (a platform may show its own prompt) and asks for a fresh
    /// server authorization code, which works once.
    virtual void Authenticate(AuthenticateDone done) = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual void SignOut() = 0;

    /// The platform's achievements screen; nothing while signed out.
    virtual void ShowAchievementsUI() = 0;
    virtual void UnlockAchievement(const std::string& achievementId, Done done) = 0;
    virtual void LoadAchievements(Done done) = 0;

    static GameServicesService& Current();
    /// Installs `service` (not owned) or, with null, the signed-out fallback again.
    static void Install(GameServicesService* service);
};

}  // namespace Platform
