#include "app/app_config.h"

#include <nlohmann/json.hpp>

#include "framework/base/common_utils.h"
#include "framework/base/constants.h"
#include "framework/services/prefs.h"
#include "platform/core/file_text.h"
#include "platform/core/log.h"

namespace App {

ServiceConfiguration LoadServiceConfiguration(const std::string& path) {
    ServiceConfiguration result;
    if (path.empty()) return result;
    Platform::FileText file = Platform::ReadFileText(path);
    if (!file.IsRead()) {
        LOG_WARNING("app", "cannot read the configuration file " + path + " (" + file.error +
                               "); using defaults");
        return result;
    }
    nlohmann::json config = nlohmann::json::parse(file.text, nullptr, false);
    if (config.is_discarded() || !config.is_object()) {
        LOG_WARNING("app", "the configuration file " + path + " is not a JSON object; using defaults");
        return result;
    }
    Ondel::Constants::LoadConfiguration(config);
    Ondel::CommonUtils::LoadConfiguration(config);
    auto appKey = config.find("MediationAppKey");
    if (appKey != config.end() && appKey->is_string()) {
        Ondel::Prefs::SetMediationAppKey(appKey->get<std::string>());
    }
    auto offline = config.find("Offline");
    if (offline != config.end()) {
        if (offline->is_boolean()) {
            result.isOffline = offline->get<bool>();
        } else {
            LOG_WARNING("app", "\"Offline\" in " + path + " is not true or false; ignored");
        }
    }
    return result;
}

}  // namespace App
