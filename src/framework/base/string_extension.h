#pragma once

#include <string>
#include <string_view>

namespace Ondel {

/// Case conversions of UTF-8 text (see Utf8Case for the letters covered).
class StringExtension {
public:
    /// Lower case, then upper case for the first letter of the text when it is a to z, and for
    /// the character after each of ? ! . : , ; followed by white space: "HELLO. WORLD" gives
    /// "Hello. World".
    static std::string ToSentenceCase(std::string_view input);
    /// "" for empty input; otherwise lower case with the first letter of each word in upper
    /// case: "ПРИВЕТ мир" gives "Привет Мир".
    static std::string ToTitleCase(std::string_view input);
};

}  // namespace Ondel
