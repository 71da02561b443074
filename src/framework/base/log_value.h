#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Ondel {

/// One part of a framework log line, already written as text, or null. Numbers are written as
/// the engine writes them: integers in decimal, floats and doubles as their shortest text.
class LogValue {
public:
    LogValue(std::nullptr_t) {}
    LogValue(bool value);
    LogValue(char value);
    template <std::integral I>
    requires(!std::is_same_v<I, bool> && !std::is_same_v<I, char>) LogValue(I value);
    template <class E>
    requires std::is_enum_v<E> LogValue(E value);
    LogValue(float value);
    LogValue(double value);
    /// Null text is a null entry.
    LogValue(const char* value);
    LogValue(std::string_view value);
    LogValue(const std::string& value);

    bool IsNull() const;
    /// "" for a null entry.
    const std::string& Text() const;

    /// Shortest text that reads back as the same float: "0", "1.5", "12.34567"; exponent form
    /// ("1E+07") from 10^7 and below 10^-4.
    static std::string FloatText(float value);
    /// The same for doubles, with exponent form from 10^15.
    static std::string DoubleText(double value);

private:
    static std::string SignedText(int64_t value);
    static std::string UnsignedText(uint64_t value);

    std::optional<std::string> text;
};

template <std::integral I>
requires(!std::is_same_v<I, bool> && !std::is_same_v<I, char>) LogValue::LogValue(I value) {
    if constexpr (std::is_signed_v<I>) {
        text = SignedText(value);
    } else {
        text = UnsignedText(value);
    }
}

template <class E>
requires std::is_enum_v<E> LogValue::LogValue(E value)
    : LogValue(static_cast<std::underlying_type_t<E>>(value)) {}

inline bool LogValue::IsNull() const {
    return !text.has_value();
}

}  // namespace Ondel
