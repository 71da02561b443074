#pragma once

#include <string>
#include <vector>

#include "platform/services/social_service.h"

namespace Platform {

/// The social SDK on one machine: it sends nothing, keeps every purchase report for tests and
/// logs it.
class SandboxSocialService final : public SocialService {
public:
    struct LoggedPurchase {
        float amount = 0.0f;
        std::string currency;
        ServiceParameters parameters;
    };

    explicit SandboxSocialService(bool initialized = true) : isInitialized(initialized) {}

    bool IsInitialized() const override { return isInitialized; }
    void LogPurchase(float amount, const std::string& currency,
                     const ServiceParameters& parameters) override;

    const std::vector<LoggedPurchase>& Purchases() const { return purchases; }

private:
    bool isInitialized;
    std::vector<LoggedPurchase> purchases;
};

}  // namespace Platform
