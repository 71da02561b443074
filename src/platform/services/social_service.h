#pragma once

#include <string>

#include "platform/services/attribution_service.h"

namespace Platform {

/// The social SDK's app events. Main thread only. The installed provider is not owned; until
/// one is installed a sandbox one records the calls.
class SocialService {
public:
    virtual ~SocialService() = default;

    virtual bool IsInitialized() const = 0;
    virtual void LogPurchase(float amount, const std::string& currency,
                             const ServiceParameters& parameters) = 0;

    static SocialService& Current();
    /// Installs `service` (not owned) or, with null, the fallback again.
    static void Install(SocialService* service);
};

}  // namespace Platform
