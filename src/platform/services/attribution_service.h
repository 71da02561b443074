#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Platform {

/// Event parameters in the order they were added.
using ServiceParameters = std::vector<std::pair<std::string, std::string>>;

/// The attribution SDK that hears of purchases. Main thread only. The installed provider is
/// not owned; until one is installed a sandbox one records the calls.
class AttributionService {
public:
    virtual ~AttributionService() = default;

    /// Asks the service to check a store purchase against the licence key. The purchase data,
    /// the signature and the key are secrets of the player and the app: never log them.
    virtual void ValidateAndSendInAppPurchase(const std::string& publicKey,
                                              const std::string& signature,
                                              const std::string& purchaseData,
                                              const std::string& price,
                                              const std::string& currency) = 0;
    virtual void SendEvent(const std::string& eventName, const ServiceParameters& parameters) = 0;

    static AttributionService& Current();
    /// Installs `service` (not owned) or, with null, the fallback again.
    static void Install(AttributionService* service);
};

}  // namespace Platform
