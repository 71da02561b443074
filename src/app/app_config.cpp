#include "app/app_config.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "framework/base/common_utils.h"
#include "framework/base/constants.h"
#include "framework/services/prefs.h"
#include "platform/core/log.h"

namespace App {

void LoadServiceConfiguration(const std::string& path) {
    if (path.empty()) return;
    std::ifstream file(path);
    if (!file) {
        LOG_WARNING("app", "cannot read the configuration file " + path + "; using defaults");
        return;
    }
    nlohmann::json config = nlohmann::json::parse(file, nullptr, false);
    if (config.is_discarded() || !config.is_object()) {
        LOG_WARNING("app", "the configuration file " + path + " is not a JSON object; using defaults");
        return;
    }
    Ondel::Constants::LoadConfiguration(config);
    Ondel::CommonUtils::LoadConfiguration(config);
    auto appKey = config.find("MediationAppKey");
    if (appKey != config.end() && appKey->is_string()) {
        Ondel::Prefs::SetMediationAppKey(appKey->get<std::string>());
    }
}

}  // namespace App
