#include "platform/services/cloud_auth_service.h"

namespace Platform {
namespace {

class SignedOutCloudAuthService final : public CloudAuthService {
public:
    void SignInWithServerAuthCode(const std::string&, SignInDone done) override {
        if (done) done(CloudAuthStatus::Faulted, "the cloud sign-in is not configured");
    }
    bool HasCurrentUser() const override { return false; }
    std::string CurrentUserId() const override { return ""; }
    std::string CurrentUserToken() const override { return ""; }
    void SignOut() override {}
    bool DeleteCurrentUser(DeleteDone) override { return false; }
};

// Not run state: the boot that installs one removes it at shutdown.
CloudAuthService* installedService = nullptr;

}  // namespace

CloudAuthService& CloudAuthService::Current() {
    // Not run state: it holds nothing.
    static SignedOutCloudAuthService signedOutService;
    if (installedService != nullptr) return *installedService;
    return signedOutService;
}

void CloudAuthService::Install(CloudAuthService* service) {
    installedService = service;
}

}  // namespace Platform
