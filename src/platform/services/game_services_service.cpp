#include "platform/services/game_services_service.h"

namespace Platform {
namespace {

class SignedOutGameServicesService final : public GameServicesService {
public:
    void Authenticate(AuthenticateDone done) override {
        if (done) done(false, "");
    }
    bool IsAuthenticated() const override { return false; }
    void SignOut() override {}
    void ShowAchievementsUI() override {}
    void UnlockAchievement(const std::string&, Done done) override {
        if (done) done(false);
    }
    void LoadAchievements(Done done) override {
        if (done) done(false);
    }
};

// Not run state: the boot that installs one removes it at shutdown.
GameServicesService* installedService = nullptr;

}  // namespace

GameServicesService& GameServicesService::Current() {
    // Not run state: it holds nothing.
    static SignedOutGameServicesService signedOutService;
    if (installedService != nullptr) return *installedService;
    return signedOutService;
}

void GameServicesService::Install(GameServicesService* service) {
    installedService = service;
}

}  // namespace Platform
