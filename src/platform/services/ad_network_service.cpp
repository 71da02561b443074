#include "platform/services/ad_network_service.h"

#include <optional>

#include "platform/core/run_state.h"
#include "platform/services/sandbox/sandbox_ad_network_service.h"

namespace Platform {
namespace {

// Not run state: the boot that installs one removes it at shutdown.
AdNetworkService* installedService = nullptr;

// What code run without a provider gets: every request goes unfilled. Made on first
// use; a reset drops it with its queued answers.
std::optional<SandboxAdNetworkService> fallbackService;
const RunState::Entry fallbackRunState("AdNetworkService fallback",
                                       [] { fallbackService.reset(); });

SandboxAdSettings NoFill() {
    SandboxAdSettings settings;
    settings.fill = 0.0f;
    return settings;
}

}  // namespace

AdNetworkService& AdNetworkService::Current() {
    if (installedService != nullptr) return *installedService;
    if (!fallbackService) fallbackService.emplace(NoFill());
    return *fallbackService;
}

void AdNetworkService::Install(AdNetworkService* service) {
    installedService = service;
}

}  // namespace Platform
