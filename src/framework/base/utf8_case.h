#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Ondel {

/// Simple (one to one) case mapping of UTF-8 text for ASCII, Latin-1, Latin Extended-A and
/// Cyrillic, the scripts of the game's languages. Other characters, and bytes that are not
/// UTF-8, pass unchanged.
class Utf8Case {
public:
    struct Decoded {
        char32_t codePoint = 0;
        size_t length = 1;
        /// False for a byte that starts no valid sequence; it stands for itself.
        bool isValid = true;
    };

    static std::string ToLower(std::string_view text);
    static std::string ToUpper(std::string_view text);
    static char32_t LowerOf(char32_t codePoint);
    static char32_t UpperOf(char32_t codePoint);

    /// The code point starting at `offset` (which must be inside `text`).
    static Decoded DecodeAt(std::string_view text, size_t offset);
    static void Append(std::string& text, char32_t codePoint);
};

}  // namespace Ondel
