#include "platform/services/device_services.h"

#include <string_view>

#include "platform/core/log.h"
#include "platform/services/desktop/desktop_device_services.h"

namespace Platform {
namespace {

// Not run state: the boot that installs one removes it at shutdown.
DeviceServices* installedServices = nullptr;

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool DeviceServices::IsOpenableUrl(const std::string& url) {
    // Schemes are case-insensitive; anything else (file:, javascript:, a bare path, an option
    // such as "--help") must never reach the launcher.
    for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
        if (StartsWithIgnoringCase(url, scheme) && url.size() > scheme.size()) return true;
    }
    return false;
}

bool DeviceServices::OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        LOG_WARNING("device", "refused to open a non-http(s) address: \"" + url + "\"");
        return false;
    }
    return LaunchUrl(url);
}

DeviceServices& DeviceServices::Current() {
    // Not run state: the stand-in for code run without a boot; a boot installs
    // its own.
    static DesktopDeviceServices desktopServices;
    return installedServices != nullptr ? *installedServices : desktopServices;
}

void DeviceServices::Install(DeviceServices* services) {
    installedServices = services;
}

}  // namespace Platform
