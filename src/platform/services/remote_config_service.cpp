#include "platform/services/remote_config_service.h"

namespace Platform {
namespace {

class EmptyRemoteConfigService final : public RemoteConfigService {
public:
    std::string GetValue(std::string_view) const override { return {}; }
};

// Not run state: the boot that installs one removes it at shutdown.
RemoteConfigService* installedService = nullptr;

}  // namespace

const RemoteConfigService& RemoteConfigService::Current() {
    static const EmptyRemoteConfigService emptyService;
    if (installedService != nullptr) return *installedService;
    return emptyService;
}

void RemoteConfigService::Install(RemoteConfigService* service) {
    installedService = service;
}

}  // namespace Platform
