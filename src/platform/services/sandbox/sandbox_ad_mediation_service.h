#pragma once

#include "platform/services/ad_mediation_service.h"

namespace Platform {

/// The mediation SDK with nothing to mediate: it keeps the settings it was started with and
/// reports itself started at once.
class SandboxAdMediationService final : public AdMediationService {
public:
    void Initialize(const AdMediationSettings& settings, std::function<void()> onDone) override;

    bool IsInitialized() const { return isInitialized; }
    const AdMediationSettings& Settings() const { return startedWith; }

private:
    bool isInitialized = false;
    AdMediationSettings startedWith;
};

}  // namespace Platform
