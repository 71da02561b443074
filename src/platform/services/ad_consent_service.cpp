#include "platform/services/ad_consent_service.h"

#include <optional>

#include "platform/core/run_state.h"
#include "platform/services/sandbox/sandbox_ad_consent_service.h"

namespace Platform {
namespace {

// Not run state: the boot that installs one removes it at shutdown.
AdConsentService* installedService = nullptr;

// The stand-in for code run without a provider: no form, nothing stored. Made on first use;
// a reset drops it with its queued completions.
std::optional<SandboxAdConsentService> fallbackService;
const RunState::Entry fallbackRunState("AdConsentService fallback",
                                       [] { fallbackService.reset(); });

}  // namespace

AdConsentService& AdConsentService::Current() {
    if (installedService != nullptr) return *installedService;
    if (!fallbackService) fallbackService.emplace(nullptr, false);
    return *fallbackService;
}

void AdConsentService::Install(AdConsentService* service) {
    installedService = service;
}

}  // namespace Platform
