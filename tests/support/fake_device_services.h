#pragma once

#include <string>
#include <vector>

#include "platform/services/device_services.h"

namespace Testing {

/// Device services that answer from public fields and record what the code asked for.
/// Installs itself for its lifetime and puts the previous provider back when destroyed.
class FakeDeviceServices final : public Platform::DeviceServices {
public:
    FakeDeviceServices();
    ~FakeDeviceServices() override;
    FakeDeviceServices(const FakeDeviceServices&) = delete;
    FakeDeviceServices& operator=(const FakeDeviceServices&) = delete;

    bool IsNetworkReachable() const override;
    std::string SystemLanguage() const override;
    std::string AppVersionName() const override;
    int AppVersionCode() const override;
    int PlatformApiLevel() const override;
    void SetClipboardText(const std::string& text) override;
    std::string ClipboardText() const override;
    void Haptic(const Platform::HapticPattern& pattern) override;

    bool isReachable = true;
    std::string language = "en";
    std::string versionName = "9.8.7";
    int versionCode = 42;
    int apiLevel = 33;
    /// PlatformApiLevel throws instead of answering, as a failing platform query does.
    bool isApiLevelQueryFailing = false;
    std::string clipboard;
    std::vector<std::string> openedUrls;
    std::vector<Platform::HapticPattern> haptics;

protected:
    bool LaunchUrl(const std::string& url) override;

private:
    Platform::DeviceServices* previous;
};

}  // namespace Testing
