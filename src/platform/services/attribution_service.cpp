/*
 * Chooses the attribution provider that callers get: the installed one, or else a sandbox service
 * created on first use.
 */
#include "platform/services/attribution_service.h"

#include <optional>

#include "platform/core/run_state.h"
#include "platform/services/sandbox/sandbox_attribution_service.h"

namespace Platform {
namespace {

// Not run state: the boot that installs one removes it at shutdown.
AttributionService* installedService = nullptr;

std::optional<SandboxAttributionService> fallbackService;
const RunState::Entry fallbackRunState("AttributionService fallback",
                                       [] { fallbackService.reset(); });

}  // namespace

AttributionService& AttributionService::Current() {
    if (installedService != nullptr) return *installedService;
    // The run state entry above empties the fallback, so a later call builds a fresh one and
    // references taken before the reset no longer hold.
    if (!fallbackService) fallbackService.emplace();
    return *fallbackService;
}

void AttributionService::Install(AttributionService* service) {
    installedService = service;
}

}  // namespace Platform
