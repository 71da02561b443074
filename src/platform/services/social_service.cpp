#include "platform/services/social_service.h"

#include <optional>

#include "platform/core/run_state.h"
#include "platform/services/sandbox/sandbox_social_service.h"

namespace Platform {
namespace {

// Not run state: the boot that installs one removes it at shutdown.
SocialService* installedService = nullptr;

std::optional<SandboxSocialService> fallbackService;
const RunState::Entry fallbackRunState("SocialService fallback", [] { fallbackService.reset(); });

}  // namespace

SocialService& SocialService::Current() {
    if (installedService != nullptr) return *installedService;
    if (!fallbackService) fallbackService.emplace();
    return *fallbackService;
}

void SocialService::Install(SocialService* service) {
    installedService = service;
}

}  // namespace Platform
