#pragma once

#include <string>

namespace App {

/// What the configuration file says about the app itself.
struct ServiceConfiguration {
    /// "Offline": true makes the network count as unreachable, as --offline does.
    bool isOffline = false;
    /// "AdConsentRequired": the sandbox advert-consent form is required.
    bool isAdConsentRequired = false;
};

/// Reads the service configuration file (`--config FILE`, JSON) into the framework's settings:
/// web pages, support mail, test device ids and the ad-mediation key. A missing, unreadable
/// or malformed file is logged and the built-in placeholders stay in force. An empty path
/// means no file.
ServiceConfiguration LoadServiceConfiguration(const std::string& path);

}  // namespace App
