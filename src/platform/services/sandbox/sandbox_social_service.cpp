/*
 * Keeps each purchase report in call order and writes it as one log line, with the parameters
 * described by the attribution sandbox's helper. The initialized flag is not consulted here.
 */
#include "platform/services/sandbox/sandbox_social_service.h"

#include <sstream>

#include "platform/core/log.h"
#include "platform/services/sandbox/sandbox_attribution_service.h"

namespace Platform {

void SandboxSocialService::LogPurchase(float amount, const std::string& currency,
                                       const ServiceParameters& parameters) {
    purchases.push_back({amount, currency, parameters});
    std::ostringstream line;
    line << "LogPurchase " << amount << " " << currency << " (" << DescribeParameters(parameters)
         << ")";
    LOG_INFO("social", line.str());
}

}  // namespace Platform
