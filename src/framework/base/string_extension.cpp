#include "framework/base/string_extension.h"

#include <exception>
#include <vector>

#include "framework/base/logs_manager.h"
#include "framework/base/utf8_case.h"

namespace Ondel {
namespace {

// What "\s" matches in the sentence pattern: the control white space and the Unicode space
// separators, line and paragraph separators.
bool IsWhiteSpace(char32_t c) {
    return c == ' ' || (c >= '\t' && c <= '\r') || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

bool IsSentencePunctuation(char c) {
    return c == '?' || c == '!' || c == '.' || c == ':' || c == ',' || c == ';';
}

enum class WordPart { Letter, InWord, Separator };

// Word boundaries as title casing draws them: a word starts at a letter and runs on through
// letters, digits, marks and apostrophes; white space, punctuation and symbols end it.
WordPart WordPartOf(char32_t c) {
    if (c < 0x80) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return WordPart::Letter;
        if ((c >= '0' && c <= '9') || c == '\'') return WordPart::InWord;
        return WordPart::Separator;
    }
    if (c < 0xC0) {
        if (c == 0xAA || c == 0xB5 || c == 0xBA) return WordPart::Letter;
        if (c == 0xB2 || c == 0xB3 || c == 0xB9 || (c >= 0xBC && c <= 0xBE)) {
            return WordPart::InWord;
        }
        return WordPart::Separator;
    }
    if (c == 0xD7 || c == 0xF7 || c == 0x0482) return WordPart::Separator;
    if ((c >= 0x0300 && c <= 0x036F) || (c >= 0x0483 && c <= 0x0489)) return WordPart::InWord;
    // A typographic apostrophe keeps "it’s" one word.
    if (c == 0x2019) return WordPart::InWord;
    if (IsWhiteSpace(c) || (c >= 0x2000 && c <= 0x2BFF) || (c >= 0x3000 && c <= 0x303F) ||
        (c >= 0xFE30 && c <= 0xFE4F) || c >= 0x1F000) {
        return WordPart::Separator;
    }
    return WordPart::Letter;
}

std::string SentenceCase(std::string_view input) {
    std::string lowered = Utf8Case::ToLower(input);
    std::string_view text = lowered;
    std::string result;
    result.reserve(text.size());

    // First alternative of the pattern: the letter at the very start. The pattern's class is
    // a to z; any small letter is taken here, or Russian and French sentences would start in
    // lower case (StringExtensionTest.SentenceCaseCapitalisesAFirstLetterBeyondAscii).
    size_t offset = 0;
    if (!text.empty()) {
        Utf8Case::Decoded first = Utf8Case::DecodeAt(text, 0);
        if (first.isValid && Utf8Case::UpperOf(first.codePoint) != first.codePoint) {
            Utf8Case::Append(result, Utf8Case::UpperOf(first.codePoint));
            offset = first.length;
        }
    }

    while (offset < text.size()) {
        if (!IsSentencePunctuation(text[offset])) {
            size_t length = Utf8Case::DecodeAt(text, offset).length;
            result.append(text.substr(offset, length));
            offset += length;
            continue;
        }
        // Second alternative: the mark, at least one white space, then any character but a
        // line feed. The white space run is greedy and gives back characters until one can
        // serve as that last character; the whole match is upper-cased.
        std::vector<size_t> starts;  // offsets of the white space characters, then the one after
        size_t cursor = offset + 1;
        while (cursor < text.size()) {
            Utf8Case::Decoded decoded = Utf8Case::DecodeAt(text, cursor);
            if (!decoded.isValid || !IsWhiteSpace(decoded.codePoint)) break;
            starts.push_back(cursor);
            cursor += decoded.length;
        }
        size_t runCount = starts.size();
        if (cursor < text.size()) starts.push_back(cursor);
        size_t matchedAt = std::string_view::npos;
        // The last character may be the one after the run or any run member but the first.
        for (size_t i = starts.size(); i-- > 1 && runCount > 0;) {
            if (text[starts[i]] != '\n') {
                matchedAt = starts[i];
                break;
            }
        }
        if (matchedAt == std::string_view::npos) {
            result += text[offset];
            ++offset;
            continue;
        }
        result.append(text.substr(offset, matchedAt - offset));
        Utf8Case::Decoded last = Utf8Case::DecodeAt(text, matchedAt);
        if (last.isValid) {
            Utf8Case::Append(result, Utf8Case::UpperOf(last.codePoint));
        } else {
            result += text[matchedAt];
        }
        offset = matchedAt + last.length;
    }
    return result;
}

std::string TitleCase(std::string_view input) {
    std::string lowered = Utf8Case::ToLower(input);
    std::string_view text = lowered;
    std::string result;
    result.reserve(text.size());
    bool isInWord = false;
    for (size_t offset = 0; offset < text.size();) {
        Utf8Case::Decoded decoded = Utf8Case::DecodeAt(text, offset);
        if (!decoded.isValid) {
            result += text[offset];
        } else {
            WordPart part = WordPartOf(decoded.codePoint);
            if (!isInWord && part == WordPart::Letter) {
                Utf8Case::Append(result, Utf8Case::UpperOf(decoded.codePoint));
                isInWord = true;
            } else {
                Utf8Case::Append(result, decoded.codePoint);
                if (part == WordPart::Separator) isInWord = false;
            }
        }
        offset += decoded.length;
    }
    return result;
}

}  // namespace

std::string StringExtension::ToSentenceCase(std::string_view input) {
    try {
        return SentenceCase(input);
    } catch (const std::exception& exception) {
        LogsManager::LogException("ToSentenceCase", exception);
        return std::string(input);
    }
}

std::string StringExtension::ToTitleCase(std::string_view input) {
    if (input.empty()) return "";
    try {
        return TitleCase(input);
    } catch (const std::exception& exception) {
        LogsManager::LogException("ToTitleCase", exception);
        return std::string(input);
    }
}

}  // namespace Ondel
