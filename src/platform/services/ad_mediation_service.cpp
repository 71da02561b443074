#include "platform/services/ad_mediation_service.h"

#include <optional>

#include "platform/core/run_state.h"
#include "platform/services/sandbox/sandbox_ad_mediation_service.h"

namespace Platform {
namespace {

// Not run state: the boot that installs one removes it at shutdown.
AdMediationService* installedService = nullptr;

std::optional<SandboxAdMediationService> fallbackService;
const RunState::Entry fallbackRunState("AdMediationService fallback",
                                       [] { fallbackService.reset(); });

}  // namespace

AdMediationService& AdMediationService::Current() {
    if (installedService != nullptr) return *installedService;
    if (!fallbackService) fallbackService.emplace();
    return *fallbackService;
}

void AdMediationService::Install(AdMediationService* service) {
    installedService = service;
}

}  // namespace Platform
