#include "platform/ui/utf8_text.h"

namespace Platform {
namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;
constexpr char32_t kFirstPrintable = 0x20;
constexpr char32_t kDelete = 0x7F;
constexpr char32_t kLastC1Control = 0x9F;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Bounds of the second byte for each lead byte, so that overlong forms and surrogates count as
// malformed (RFC 3629).
bool SecondByteFits(unsigned char lead, unsigned char second) {
    if (lead == 0xE0) return second >= 0xA0 && second <= 0xBF;
    if (lead == 0xED) return second >= 0x80 && second <= 0x9F;
    if (lead == 0xF0) return second >= 0x90 && second <= 0xBF;
    if (lead == 0xF4) return second >= 0x80 && second <= 0x8F;
    return IsContinuation(second);
}

size_t ExpectedLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// Length of the well-formed sequence at `offset`, or 0 when it is malformed.
size_t WellFormedLength(std::string_view text, size_t offset) {
    auto lead = static_cast<unsigned char>(text[offset]);
    size_t length = ExpectedLength(lead);
    if (length <= 1) return length;
    if (offset + length > text.size()) return 0;
    if (!SecondByteFits(lead, static_cast<unsigned char>(text[offset + 1]))) return 0;
    for (size_t i = 2; i < length; ++i) {
        if (!IsContinuation(static_cast<unsigned char>(text[offset + i]))) return 0;
    }
    return length;
}

}  // namespace

size_t Utf8Text::SequenceLength(std::string_view text, size_t offset) {
    if (offset >= text.size()) return 0;
    size_t length = WellFormedLength(text, offset);
    return length == 0 ? 1 : length;
}

size_t Utf8Text::CodepointCount(std::string_view text) {
    size_t count = 0;
    for (size_t offset = 0; offset < text.size(); offset += SequenceLength(text, offset)) ++count;
    return count;
}

size_t Utf8Text::OffsetOfIndex(std::string_view text, size_t index) {
    size_t offset = 0;
    for (size_t i = 0; i < index && offset < text.size(); ++i) {
        offset += SequenceLength(text, offset);
    }
    return offset;
}

char32_t Utf8Text::DecodeAt(std::string_view text, size_t offset) {
    if (offset >= text.size()) return kReplacementCharacter;
    size_t length = WellFormedLength(text, offset);
    auto lead = static_cast<unsigned char>(text[offset]);
    if (length == 0) return kReplacementCharacter;
    if (length == 1) return lead;
    static constexpr unsigned char kLeadMasks[] = {0, 0, 0x1F, 0x0F, 0x07};
    char32_t codepoint = lead & kLeadMasks[length];
    for (size_t i = 1; i < length; ++i) {
        codepoint = (codepoint << 6) | (static_cast<unsigned char>(text[offset + i]) & 0x3F);
    }
    return codepoint;
}

void Utf8Text::Append(std::string& text, char32_t codepoint) {
    if (codepoint < 0x80) {
        text += static_cast<char>(codepoint);
    } else if (codepoint < 0x800) {
        text += static_cast<char>(0xC0 | (codepoint >> 6));
        text += static_cast<char>(0x80 | (codepoint & 0x3F));
    } else if (codepoint < 0x10000) {
        text += static_cast<char>(0xE0 | (codepoint >> 12));
        text += static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codepoint & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (codepoint >> 18));
        text += static_cast<char>(0x80 | ((codepoint >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codepoint & 0x3F));
    }
}

std::string Utf8Text::PrintableOnly(std::string_view typed, size_t maxCodepoints) {
    std::string kept;
    size_t count = 0;
    for (size_t offset = 0; offset < typed.size() && count < maxCodepoints;) {
        size_t length = WellFormedLength(typed, offset);
        if (length == 0) {
            ++offset;
            continue;
        }
        char32_t codepoint = DecodeAt(typed, offset);
        bool isControl =
            codepoint < kFirstPrintable || (codepoint >= kDelete && codepoint <= kLastC1Control);
        if (!isControl) {
            kept.append(typed.substr(offset, length));
            ++count;
        }
        offset += length;
    }
    return kept;
}

}  // namespace Platform
