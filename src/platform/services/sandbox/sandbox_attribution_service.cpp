/*
 * Stands in for an attribution network by appending each call to an in-memory list and writing a
 * log line; no purchase is checked here.
 */
#include "platform/services/sandbox/sandbox_attribution_service.h"

#include "platform/core/log.h"

namespace Platform {

// Joins entries as "a: 1, b: 2" in the container's own order, or returns an empty string for none.
// The separator depends on the text so far, which is never empty after the first entry because of
// its ": ".
std::string DescribeParameters(const ServiceParameters& parameters) {
    std::string text;
    for (const auto& [name, value] : parameters) {
        if (!text.empty()) text += ", ";
        text += name + ": " + value;
    }
    return text;
}

void SandboxAttributionService::ValidateAndSendInAppPurchase(const std::string& publicKey,
                                                             const std::string& signature,
                                                             const std::string& purchaseData,
                                                             const std::string& price,
                                                             const std::string& currency) {
    validations.push_back({publicKey, signature, purchaseData, price, currency});
    // The key, the purchase data and the signature stay out of the log.
    LOG_INFO("attribution",
             "validateAndSendInAppPurchase (price: " + price + ", currency: " + currency + ")");
}

void SandboxAttributionService::SendEvent(const std::string& eventName,
                                          const ServiceParameters& parameters) {
    // Stored in full before logging. Unlike the purchase fields above, parameter values do reach
    // the log.
    events.push_back({eventName, parameters});
    LOG_INFO("attribution", "event " + eventName + " (" + DescribeParameters(parameters) + ")");
}

}  // namespace Platform
