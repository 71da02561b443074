#pragma once

#include <chrono>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Ondel {

/// A UTC date-time, to the millisecond.
using UtcDateTime = std::chrono::sys_time<std::chrono::milliseconds>;

/// Time, platform and number helpers of the framework. Clock reads come from
/// Platform::Clock::Current(), device facts from Platform::DeviceServices::Current().
class CommonUtils {
public:
    /// 1970-01-01 00:00:00 UTC.
    static constexpr UtcDateTime Jan1St1970{};

    static constexpr bool IsIOS() { return false; }

    /// UTC milliseconds since 1970, now.
    static int64_t CurrentTimeInMilli();
    /// UTC milliseconds since 1970 of today's UTC midnight.
    static int64_t CurrentDateOnlyInMillis();
    /// Jan1St1970 plus `millis`.
    static UtcDateTime GetDateTimeByMilli(int64_t millis);
    /// The same after reading the text as a floating-point number (fractions of a millisecond
    /// dropped). Text that is not a number, or one outside the years 1 to 9999, counts as 0.
    static UtcDateTime GetDateTimeByMilli(std::string_view millis);

    /// Opens the address in the browser; an empty address is ignored.
    static void OpenURL(const std::string& url);
    /// True unless the device reports the network as not reachable. No request is made.
    static bool IsInternetIsOn();
    static std::string GetAppVersion();
    /// The package's version code, or -1 when the query fails.
    static int GetAppVersionCode();
    static void CopyTextToClipboard(const std::string& text);

    /// Returns the request counter, then increments it. The first call after Reset returns 1.
    static int GetUpdatedVideoTagName();

    /// Large counts in short form: "999", "1,000", "1.5K", "1000K", "2.5M", ... Text that is not
    /// an unsigned 64-bit integer in plain digits comes back unchanged.
    static std::string FormatLargeValue(std::string_view numberText);

    /// Advertising ids of the devices registered as test devices with the ad network.
    static const std::vector<std::string>& TestDeviceAdId();
    static void SetTestDeviceAdId(std::vector<std::string> deviceIds);
    /// Reads "TestDeviceAdId", an array of texts, from a configuration object; other members
    /// are left alone. A value of the wrong type is logged and ignored.
    static void LoadConfiguration(const nlohmann::json& config);

    /// Back to a fresh process: request counter 1, no test devices. Called at boot.
    static void Reset();
};

}  // namespace Ondel
