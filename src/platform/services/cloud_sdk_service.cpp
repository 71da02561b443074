#include "platform/services/cloud_sdk_service.h"

namespace Platform {
namespace {

class DesktopCloudSdkService final : public CloudSdkService {
public:
    void CheckAndFixDependencies(Done done) override {
        if (done) done("available");
    }
};

// Not run state: the boot that installs one removes it at shutdown.
CloudSdkService* installedService = nullptr;

}  // namespace

CloudSdkService& CloudSdkService::Current() {
    // Not run state: it keeps nothing between calls.
    static DesktopCloudSdkService desktopService;
    if (installedService != nullptr) return *installedService;
    return desktopService;
}

void CloudSdkService::Install(CloudSdkService* service) {
    installedService = service;
}

}  // namespace Platform
