#include "framework/base/common_utils.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/run_state.h"
#include "platform/services/device_services.h"

namespace Ondel {
namespace {

constexpr int64_t kMillisPerDay = 24LL * 60 * 60 * 1000;
// DateTime's range: 0001-01-01 to 9999-12-31T23:59:59.999, in ms from 1970.
constexpr double kEarliestDateMillis = -62135596800000.0;
constexpr double kLatestDateMillis = 253402300799999.0;
constexpr int kFirstRequestCode = 1;

constexpr const char* kLargeValueSuffixes[] = {
    "",   "K",  "M",  "B",  "T",  "aa", "ab", "ac", "ad", "ae", "af", "ag", "ah", "ai",
    "aj", "ak", "al", "am", "an", "ao", "ap", "aq", "ar", "as", "at", "au", "av", "aw"};
// Suffix 27 ("aw") is in the table but k >= 27 returns the text unchanged.
constexpr int kLargestSuffix = 26;

struct CommonUtilsState {
    int rvCurrentRequestCode = kFirstRequestCode;
    std::vector<std::string> testDeviceAdIds;
};

CommonUtilsState& State() {
    static CommonUtilsState state;
    return state;
}
const Platform::RunState::Entry commonUtilsRunState("CommonUtils", &CommonUtils::Reset);

std::string WithGroupSeparators(uint64_t value) {
    std::string digits = std::to_string(value);
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

bool ParsePlainUnsigned(std::string_view text, uint64_t& value) {
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// The smallest n with 1000^n >= x: exactly ceiling(log10(x) / 3), without the rounding of a
// floating-point log10 at powers of ten (10^6 must give 1000K, not 1M).
int ThousandsExponent(uint64_t x) {
    int n = 0;
    uint64_t power = 1;
    while (power < x) {
        ++n;
        if (power > std::numeric_limits<uint64_t>::max() / 1000) break;
        power *= 1000;
    }
    return n;
}

}  // namespace

int64_t CommonUtils::CurrentTimeInMilli() {
    return Platform::Clock::Current().NowUtcMillis();
}

int64_t CommonUtils::CurrentDateOnlyInMillis() {
    int64_t now = CurrentTimeInMilli();
    int64_t remainder = now % kMillisPerDay;
    // Before 1970 the remainder is negative; midnight is still the earlier one.
    if (remainder < 0) remainder += kMillisPerDay;
    return now - remainder;
}

UtcDateTime CommonUtils::GetDateTimeByMilli(int64_t millis) {
    return Jan1St1970 + std::chrono::milliseconds(millis);
}

UtcDateTime CommonUtils::GetDateTimeByMilli(std::string_view millis) {
    auto isBlank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!millis.empty() && isBlank(millis.front())) millis.remove_prefix(1);
    while (!millis.empty() && isBlank(millis.back())) millis.remove_suffix(1);
    if (!millis.empty() && millis.front() == '+') millis.remove_prefix(1);

    double value = 0.0;
    auto [end, error] = std::from_chars(millis.data(), millis.data() + millis.size(), value);
    bool isNumber = !millis.empty() && error == std::errc() && end == millis.data() + millis.size();
    if (!isNumber || !std::isfinite(value) || value < kEarliestDateMillis ||
        value > kLatestDateMillis) {
        return Jan1St1970;
    }
    return GetDateTimeByMilli(static_cast<int64_t>(value));
}

void CommonUtils::OpenURL(const std::string& url) {
    if (url.empty()) return;
    Platform::DeviceServices::Current().OpenUrl(url);
}

bool CommonUtils::IsInternetIsOn() {
    return Platform::DeviceServices::Current().IsNetworkReachable();
}

std::string CommonUtils::GetAppVersion() {
    return Platform::DeviceServices::Current().AppVersionName();
}

int CommonUtils::GetAppVersionCode() {
    try {
        return Platform::DeviceServices::Current().AppVersionCode();
    } catch (const std::exception& exception) {
        LOG_WARNING("ondel", std::string("version code query failed: ") + exception.what());
        return -1;
    }
}

void CommonUtils::CopyTextToClipboard(const std::string& text) {
    Platform::DeviceServices::Current().SetClipboardText(text);
}

int CommonUtils::GetUpdatedVideoTagName() {
    return State().rvCurrentRequestCode++;
}

std::string CommonUtils::FormatLargeValue(std::string_view numberText) {
    uint64_t x = 0;
    if (!ParsePlainUnsigned(numberText, x)) return std::string(numberText);
    int k = ThousandsExponent(x) - 1;
    // x = 0 and x = 1 give k = -1; no uint64 comes near k = 27.
    if (k < 0 || k > kLargestSuffix) return std::string(numberText);
    if (k == 0) return WithGroupSeparators(x);

    uint64_t divisor = 1;
    for (int i = 0; i < k; ++i) divisor *= 1000;
    uint64_t whole = x / divisor;
    uint64_t remainder = x % divisor;
    // Two decimals, rounded half up on the exact quotient.
    uint64_t hundredth = divisor / 100;
    uint64_t hundredths = remainder / hundredth;
    if ((remainder % hundredth) * 2 >= hundredth) ++hundredths;
    if (hundredths == 100) {
        ++whole;
        hundredths = 0;
    }
    std::string text = std::to_string(whole);
    if (hundredths != 0) {
        text += '.';
        text += static_cast<char>('0' + hundredths / 10);
        if (hundredths % 10 != 0) text += static_cast<char>('0' + hundredths % 10);
    }
    return text + kLargeValueSuffixes[k];
}

const std::vector<std::string>& CommonUtils::TestDeviceAdId() {
    return State().testDeviceAdIds;
}

void CommonUtils::SetTestDeviceAdId(std::vector<std::string> deviceIds) {
    State().testDeviceAdIds = std::move(deviceIds);
}

void CommonUtils::LoadConfiguration(const nlohmann::json& config) {
    if (!config.is_object()) return;
    auto member = config.find("TestDeviceAdId");
    if (member == config.end()) return;
    if (!member->is_array()) {
        LOG_WARNING("config", "TestDeviceAdId is not a list; ignored");
        return;
    }
    std::vector<std::string> deviceIds;
    for (const nlohmann::json& id : *member) {
        if (!id.is_string()) {
            LOG_WARNING("config", "TestDeviceAdId holds a value that is not text; ignored");
            return;
        }
        deviceIds.push_back(id.get<std::string>());
    }
    State().testDeviceAdIds = std::move(deviceIds);
}

void CommonUtils::Reset() {
    State() = CommonUtilsState{};
}

}  // namespace Ondel
