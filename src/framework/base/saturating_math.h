#pragma once

#include <cstdint>

namespace Ondel {

/// Integer arithmetic on values from outside (remote configuration, the preference store) that
/// stays defined for every input: results beyond int's range stop at its ends, and a result
/// in range is exactly what the plain operation gives.
class SaturatingMath {
public:
    SaturatingMath() = delete;

    /// Truncated toward zero; beyond int's range the nearest end; NaN gives 0.
    static int TruncateToInt(float value);
    static int TruncateToInt(double value);
    /// The 64-bit value, or the nearest end of int's range.
    static int ClampToInt(int64_t value);
    static int Add(int a, int b);
    static int Subtract(int a, int b);
    static int Multiply(int a, int b);
};

}  // namespace Ondel
