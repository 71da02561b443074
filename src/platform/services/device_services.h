#pragma once

#include <string>
#include <vector>

namespace Platform {

/// One step of a vibration: silence, then the motor on at `amplitude` (1 to 255).
struct HapticStep {
    int pauseMillis = 0;
    int pulseMillis = 0;
    int amplitude = 0;
};

/// A vibration played once, no repeat: its steps in order, each starting with its pause.
struct HapticPattern {
    std::vector<HapticStep> steps;
};

/// The device's facilities behind one interface: network reachability, locale, package
/// information, browser, clipboard and vibrator. Main thread only. The installed provider is
/// not owned; the desktop provider serves until one is installed.
class DeviceServices {
public:
    virtual ~DeviceServices() = default;

    /// What the device reports; no request is made.
    virtual bool IsNetworkReachable() const = 0;
    /// Two-letter (or longer) language code of the system locale, lower case; "" when none.
    virtual std::string SystemLanguage() const = 0;
    virtual std::string AppVersionName() const = 0;
    /// The package's version code; -1 when the query fails.
    virtual int AppVersionCode() const = 0;
    /// The platform's API level; 0 when the platform has none or the query fails.
    virtual int PlatformApiLevel() const = 0;

    /// Hands an http or https address to the system browser without waiting for it. Any other
    /// text is refused with a warning. Returns whether the browser was started.
    bool OpenUrl(const std::string& url);

    virtual void SetClipboardText(const std::string& text) = 0;
    virtual std::string ClipboardText() const = 0;

    /// Plays the pattern once on the vibrator, where there is one.
    virtual void Haptic(const HapticPattern& pattern) = 0;

    /// The installed provider, else the desktop provider.
    static DeviceServices& Current();
    /// Installs `services` (not owned; it must outlive its installation) or, with null, the
    /// desktop provider again.
    static void Install(DeviceServices* services);

    /// True for an absolute http or https address with something after the scheme.
    static bool IsOpenableUrl(const std::string& url);

protected:
    /// Called by OpenUrl with an address that IsOpenableUrl accepted.
    virtual bool LaunchUrl(const std::string& url) = 0;
};

}  // namespace Platform
