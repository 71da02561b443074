#pragma once

#include <string>

namespace App {

/// Reads the service configuration file (`--config FILE`, JSON) into the framework's settings:
/// web pages, support mail, test device ids and the ad-mediation key. A missing, unreadable
/// or malformed file is logged and the built-in placeholders stay in force. An empty path
/// means no file.
void LoadServiceConfiguration(const std::string& path);

}  // namespace App
