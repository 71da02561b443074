#include "framework/base/log_value.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Ondel {
namespace {

// Exponent form starts where the engine's default number text switches to it.
constexpr int kFloatFixedDigits = 7;
constexpr int kDoubleFixedDigits = 15;
constexpr int kSmallestFixedExponent = -4;

template <class F>
std::string ShortestText(F value, int fixedDigits) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    std::array<char, 64> buffer{};
    char* begin = buffer.data();
    char* end =
        std::to_chars(begin, begin + buffer.size(), value, std::chars_format::scientific).ptr;
    std::string scientific(begin, end);
    size_t exponentMark = scientific.find('e');
    int exponent = std::atoi(scientific.c_str() + exponentMark + 1);
    if (exponent >= kSmallestFixedExponent && exponent < fixedDigits) {
        end = std::to_chars(begin, begin + buffer.size(), value, std::chars_format::fixed).ptr;
        return std::string(begin, end);
    }
    scientific[exponentMark] = 'E';
    return scientific;
}

}  // namespace

LogValue::LogValue(bool value) : text(value ? "True" : "False") {}

LogValue::LogValue(char value) : text(std::string(1, value)) {}

LogValue::LogValue(float value) : text(FloatText(value)) {}

LogValue::LogValue(double value) : text(DoubleText(value)) {}

LogValue::LogValue(const char* value) {
    if (value != nullptr) text = value;
}

LogValue::LogValue(std::string_view value) : text(std::string(value)) {}

LogValue::LogValue(const std::string& value) : text(value) {}

const std::string& LogValue::Text() const {
    static const std::string empty;
    return text.has_value() ? *text : empty;
}

std::string LogValue::FloatText(float value) {
    return ShortestText(value, kFloatFixedDigits);
}

std::string LogValue::DoubleText(double value) {
    return ShortestText(value, kDoubleFixedDigits);
}

std::string LogValue::SignedText(int64_t value) {
    return std::to_string(value);
}

std::string LogValue::UnsignedText(uint64_t value) {
    return std::to_string(value);
}

}  // namespace Ondel
