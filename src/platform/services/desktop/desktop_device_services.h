#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/device_services.h"

namespace Platform {

/// Device services of a Linux desktop, and of headless runs. The clipboard is SDL's while
/// SDL's video subsystem is up, else a clipboard of this object; haptics only log.
class DesktopDeviceServices final : public DeviceServices {
public:
    /// Starts a program with these arguments (argv[0] is looked up in PATH) and returns whether
    /// it started. Must not wait for the program to finish.
    using ProcessLauncher = std::function<bool(const std::vector<std::string>& argv)>;

    explicit DesktopDeviceServices(bool startsOffline = false);

    bool IsNetworkReachable() const override;
    std::string SystemLanguage() const override;
    std::string AppVersionName() const override;
    int AppVersionCode() const override;
    int PlatformApiLevel() const override;
    void SetClipboardText(const std::string& text) override;
    std::string ClipboardText() const override;
    void Haptic(const HapticPattern& pattern) override;

    /// Offline makes IsNetworkReachable false (the --offline option).
    void SetOffline(bool isOfflineNow);
    bool IsOffline() const;

    /// Replaces the launcher behind OpenUrl (tests record instead of starting a browser).
    void SetProcessLauncher(ProcessLauncher launcher);

    /// The language of the first set, non-empty variable of LC_ALL, LC_MESSAGES and LANG, in
    /// that order (null means unset).
    static std::string LanguageFromLocaleVariables(const char* lcAll, const char* lcMessages,
                                                   const char* lang);
    /// "ru" from "ru_RU.UTF-8"; "" for "C", "POSIX" and anything that names no language.
    static std::string LanguageFromLocale(std::string_view locale);

    /// fork + execvp, detached (double fork, so no zombie is left and nothing waits on the
    /// program). Returns false when the program could not be executed.
    static bool LaunchDetachedProcess(const std::vector<std::string>& argv);

    /// The text of the debug line that Haptic writes.
    static std::string DescribePattern(const HapticPattern& pattern);

protected:
    bool LaunchUrl(const std::string& url) override;

private:
    bool isOffline;
    ProcessLauncher processLauncher;
    std::string memoryClipboard;
};

inline bool DesktopDeviceServices::IsOffline() const {
    return isOffline;
}

}  // namespace Platform
