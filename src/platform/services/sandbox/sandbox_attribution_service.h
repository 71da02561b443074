#pragma once

#include <string>
#include <vector>

#include "platform/services/attribution_service.h"

namespace Platform {

/// The attribution SDK on one machine: it sends nothing, keeps every call for tests and logs
/// the event names and the parameters that are not secret.
class SandboxAttributionService final : public AttributionService {
public:
    struct Validation {
        std::string publicKey;
        std::string signature;
        std::string purchaseData;
        std::string price;
        std::string currency;
    };
    struct SentEvent {
        std::string name;
        ServiceParameters parameters;
    };

    void ValidateAndSendInAppPurchase(const std::string& publicKey, const std::string& signature,
                                      const std::string& purchaseData, const std::string& price,
                                      const std::string& currency) override;
    void SendEvent(const std::string& eventName, const ServiceParameters& parameters) override;

    const std::vector<Validation>& Validations() const { return validations; }
    const std::vector<SentEvent>& Events() const { return events; }

private:
    std::vector<Validation> validations;
    std::vector<SentEvent> events;
};

/// "name: value, name: value" for a log line.
std::string DescribeParameters(const ServiceParameters& parameters);

}  // namespace Platform
