#include "support/fake_device_services.h"

#include <stdexcept>

namespace Testing {

FakeDeviceServices::FakeDeviceServices() : previous(&Platform::DeviceServices::Current()) {
    Platform::DeviceServices::Install(this);
}

FakeDeviceServices::~FakeDeviceServices() {
    Platform::DeviceServices::Install(previous);
}

bool FakeDeviceServices::IsNetworkReachable() const {
    return isReachable;
}

std::string FakeDeviceServices::SystemLanguage() const {
    return language;
}

std::string FakeDeviceServices::AppVersionName() const {
    return versionName;
}

int FakeDeviceServices::AppVersionCode() const {
    return versionCode;
}

void FakeDeviceServices::SetClipboardText(const std::string& text) {
    clipboard = text;
}

std::string FakeDeviceServices::ClipboardText() const {
    return clipboard;
}

void FakeDeviceServices::Haptic(const Platform::HapticPattern& pattern) {
    haptics.push_back(pattern);
}

int FakeDeviceServices::PlatformApiLevel() const {
    if (isApiLevelQueryFailing) throw std::runtime_error("api level query failed");
    return apiLevel;
}

bool FakeDeviceServices::LaunchUrl(const std::string& url) {
    openedUrls.push_back(url);
    return true;
}

}  // namespace Testing
