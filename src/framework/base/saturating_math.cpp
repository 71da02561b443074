#include "framework/base/saturating_math.h"

#include <cmath>
#include <limits>

namespace Ondel {
namespace {

using IntLimits = std::numeric_limits<int>;

// 2^31: the first value past int's range on the positive side. -2^31 itself converts.
constexpr double kTwoTo31 = 2147483648.0;

}  // namespace

int SaturatingMath::TruncateToInt(float value) {
    return TruncateToInt(static_cast<double>(value));
}

int SaturatingMath::TruncateToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= kTwoTo31) return IntLimits::max();
    // Anything above -2^31 - 1 truncates to -2^31 or more.
    if (value <= -kTwoTo31 - 1.0) return IntLimits::min();
    return static_cast<int>(value);
}

int SaturatingMath::ClampToInt(int64_t value) {
    if (value > IntLimits::max()) return IntLimits::max();
    if (value < IntLimits::min()) return IntLimits::min();
    return static_cast<int>(value);
}

int SaturatingMath::Add(int a, int b) {
    return ClampToInt(int64_t{a} + b);
}

int SaturatingMath::Subtract(int a, int b) {
    return ClampToInt(int64_t{a} - b);
}

int SaturatingMath::Multiply(int a, int b) {
    return ClampToInt(int64_t{a} * b);
}

}  // namespace Ondel
