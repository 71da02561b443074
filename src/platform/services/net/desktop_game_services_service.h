#pragma once

#include <memory>
#include <set>
#include <string>

#include "platform/services/game_services_service.h"

namespace Platform {

class HttpClient;

/// The desktop's game services: the configured player signs in at the sign-in server
/// (POST {authUrl}/games/signin with its id and secret) and gets a one-time server code. The
/// secret is sent only there: never logged, never stored. With no address or no player id the
/// player stays signed out, quietly. There is no achievements screen on the desktop: unlocks
/// are kept for this run and answer at once.
class DesktopGameServicesService final : public GameServicesService {
public:
    /// `client` is not owned and must outlive this service.
    DesktopGameServicesService(HttpClient& client, std::string authUrl, std::string playerId,
                               std::string playerSecret);

    /// Completes from HttpClient::DeliverCompletions; a failure is logged (category "social")
    /// and leaves the player signed out.
    void Authenticate(AuthenticateDone done) override;
    bool IsAuthenticated() const override { return isAuthenticated; }
    void SignOut() override;
    void ShowAchievementsUI() override;
    void UnlockAchievement(const std::string& achievementId, Done done) override;
    void LoadAchievements(Done done) override;

    const std::set<std::string>& UnlockedAchievements() const { return unlocked; }

private:
    HttpClient& client;
    std::string signInUrl;
    std::string playerId;
    std::string playerSecret;
    bool isAuthenticated = false;
    std::set<std::string> unlocked;
    // A completion delivered after this service is gone finds this expired.
    std::shared_ptr<int> lifetime = std::make_shared<int>(0);
};

/// `base` without its trailing "/" characters, followed by `path` (which starts with "/").
std::string JoinUrl(std::string_view base, std::string_view path);

}  // namespace Platform
