#include "framework/base/utf8_case.h"

namespace Ondel {
namespace {

bool IsEven(char32_t c) {
    return c % 2 == 0;
}

// In these ranges capitals and small letters alternate, the capital first on an even or on an
// odd code point.
struct AlternatingRange {
    char32_t first;
    char32_t last;
    bool isUpperEven;
};

constexpr AlternatingRange kAlternatingRanges[] = {
    {0x0100, 0x012F, true}, {0x0132, 0x0137, true},  {0x0139, 0x0148, false},
    {0x014A, 0x0177, true}, {0x0179, 0x017E, false}, {0x0460, 0x0481, true},
    {0x048A, 0x04BF, true}, {0x04C1, 0x04CE, false}, {0x04D0, 0x052F, true},
};

const AlternatingRange* FindAlternating(char32_t c) {
    for (const AlternatingRange& range : kAlternatingRanges) {
        if (c >= range.first && c <= range.last) return &range;
    }
    return nullptr;
}

std::string MapText(std::string_view text, char32_t (*map)(char32_t)) {
    std::string result;
    result.reserve(text.size());
    for (size_t offset = 0; offset < text.size();) {
        Utf8Case::Decoded decoded = Utf8Case::DecodeAt(text, offset);
        if (decoded.isValid) {
            Utf8Case::Append(result, map(decoded.codePoint));
        } else {
            result += text[offset];
        }
        offset += decoded.length;
    }
    return result;
}

}  // namespace

char32_t Utf8Case::LowerOf(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 0x20;
    if (c < 0x80) return c;
    if (c >= 0x00C0 && c <= 0x00DE && c != 0x00D7) return c + 0x20;
    if (c == 0x0130) return 'i';
    if (c == 0x0178) return 0x00FF;
    if (c >= 0x0400 && c <= 0x040F) return c + 0x50;
    if (c >= 0x0410 && c <= 0x042F) return c + 0x20;
    if (c == 0x04C0) return 0x04CF;
    if (const AlternatingRange* range = FindAlternating(c)) {
        bool isUpper = IsEven(c) == range->isUpperEven;
        return isUpper ? c + 1 : c;
    }
    return c;
}

char32_t Utf8Case::UpperOf(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 0x20;
    if (c < 0x80) return c;
    if (c == 0x00B5) return 0x039C;
    if (c >= 0x00E0 && c <= 0x00FE && c != 0x00F7) return c - 0x20;
    if (c == 0x00FF) return 0x0178;
    if (c == 0x0131) return 'I';
    if (c == 0x017F) return 'S';
    if (c >= 0x0430 && c <= 0x044F) return c - 0x20;
    if (c >= 0x0450 && c <= 0x045F) return c - 0x50;
    if (c == 0x04CF) return 0x04C0;
    if (const AlternatingRange* range = FindAlternating(c)) {
        bool isUpper = IsEven(c) == range->isUpperEven;
        return isUpper ? c : c - 1;
    }
    return c;
}

std::string Utf8Case::ToLower(std::string_view text) {
    return MapText(text, &Utf8Case::LowerOf);
}

std::string Utf8Case::ToUpper(std::string_view text) {
    return MapText(text, &Utf8Case::UpperOf);
}

Utf8Case::Decoded Utf8Case::DecodeAt(std::string_view text, size_t offset) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[offset + i]); };
    unsigned char lead = byte(0);
    if (lead < 0x80) return {lead, 1, true};
    size_t length = 0;
    char32_t codePoint = 0;
    char32_t smallest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
        smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        smallest = 0x10000;
    } else {
        return {lead, 1, false};
    }
    if (offset + length > text.size()) return {lead, 1, false};
    for (size_t i = 1; i < length; ++i) {
        unsigned char next = byte(i);
        if ((next & 0xC0) != 0x80) return {lead, 1, false};
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if (codePoint < smallest || (codePoint >= 0xD800 && codePoint <= 0xDFFF) ||
        codePoint > 0x10FFFF) {
        return {lead, 1, false};
    }
    return {codePoint, length, true};
}

void Utf8Case::Append(std::string& text, char32_t c) {
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (c >> 18));
        text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace Ondel
