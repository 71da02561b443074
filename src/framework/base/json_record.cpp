#include "framework/base/json_record.h"

#include <array>

namespace Ondel {

double JsonRecord::ShortestDouble(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    // The float's shortest text read back as a double: 0.1f is written "0.1", not
    // "0.10000000149011612".
    std::array<char, 64> text{};
    auto written = std::to_chars(text.data(), text.data() + text.size(), value);
    double result = static_cast<double>(value);
    std::from_chars(text.data(), written.ptr, result);
    return result;
}

}  // namespace Ondel
