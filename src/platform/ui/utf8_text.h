#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Platform {

/// UTF-8 helpers for text editing. Indices are code points, offsets are bytes. Malformed bytes
/// count as one code point each, so an index never splits a byte sequence.
class Utf8Text {
public:
    static size_t CodepointCount(std::string_view text);
    /// Byte offset of code point `index`; the text's size when `index` is at or past the end.
    static size_t OffsetOfIndex(std::string_view text, size_t index);
    /// Length in bytes of the sequence starting at `offset` (1 for a malformed byte).
    static size_t SequenceLength(std::string_view text, size_t offset);
    /// The code point at `offset`, or U+FFFD for a malformed sequence.
    static char32_t DecodeAt(std::string_view text, size_t offset);
    static void Append(std::string& text, char32_t codepoint);
    /// Well-formed, printable code points of `typed` (controls and malformed bytes dropped),
    /// at most `maxCodepoints` of them.
    static std::string PrintableOnly(std::string_view typed, size_t maxCodepoints);
};

}  // namespace Platform
