#include "platform/services/sandbox/sandbox_ad_mediation_service.h"

#include <utility>

namespace Platform {

void SandboxAdMediationService::Initialize(const AdMediationSettings& settings,
                                           std::function<void()> onDone) {
    startedWith = settings;
    isInitialized = true;
    if (onDone) onDone();
}

}  // namespace Platform
