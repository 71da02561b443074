#include "app/app_config.h"

#include <nlohmann/json.hpp>

#include "framework/base/common_utils.h"
#include "framework/base/constants.h"
#include "framework/services/prefs.h"
#include "platform/core/file_text.h"
#include "platform/core/log.h"

namespace App {
namespace {

// Leaves `flag` as it is when the key is absent or not true or false.
void ReadFlag(const nlohmann::json& config, const char* key, const std::string& path, bool& flag) {
    auto member = config.find(key);
    if (member == config.end()) return;
    if (member->is_boolean()) {
        flag = member->get<bool>();
    } else {
        LOG_WARNING("app",
                    std::string("\"") + key + "\" in " + path + " is not true or false; ignored");
    }
}

}  // namespace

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
    ReadFlag(config, "Offline", path, result.isOffline);
    ReadFlag(config, "AdConsentRequired", path, result.isAdConsentRequired);
    return result;
}

}  // namespace App
