/*
 * Checks the UTF-8 helpers for counting, finding, decoding, appending and filtering code points.
 * Indexes and limits count code points, while OffsetOfIndex returns, and DecodeAt takes, byte
 * offsets.
 */
#include "platform/ui/utf8_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Platform::Utf8Text;

TEST(Utf8TextTest, CountsAndOffsetsAreInCodePoints) {
    std::string text = "aЖ€😀";  // 1, 2, 3 and 4 bytes
    EXPECT_EQ(Utf8Text::CodepointCount(text), 4u);
    EXPECT_EQ(Utf8Text::OffsetOfIndex(text, 0), 0u);
    EXPECT_EQ(Utf8Text::OffsetOfIndex(text, 2), 3u);
    EXPECT_EQ(Utf8Text::OffsetOfIndex(text, 3), 6u);
    // An index past the last code point gives the byte size, 10 here, rather than an error.
    EXPECT_EQ(Utf8Text::OffsetOfIndex(text, 9), text.size());
    EXPECT_EQ(Utf8Text::DecodeAt(text, 1), U'Ж');
    EXPECT_EQ(Utf8Text::DecodeAt(text, 6), U'\U0001F600');
}

TEST(Utf8TextTest, MalformedBytesCountOneEachAndDecodeAsReplacement) {
    std::string broken = "a\xC3(b\xED\xA0\x80";  // a cut sequence and an encoded surrogate
    // Seven bytes count as seven: the lone lead byte and each byte of the surrogate are taken
    // singly, so decoding resumes at the very next byte.
    EXPECT_EQ(Utf8Text::CodepointCount(broken), 7u);
    EXPECT_EQ(Utf8Text::DecodeAt(broken, 1), U'\uFFFD');
    EXPECT_EQ(Utf8Text::DecodeAt(broken, 4), U'\uFFFD');
}

TEST(Utf8TextTest, AppendEncodesEveryLength) {
    std::string text;
    for (char32_t codepoint : {U'z', U'ї', U'€', U'\U0001F47B'}) Utf8Text::Append(text, codepoint);
    EXPECT_EQ(text, "zї€👻");
}

TEST(Utf8TextTest, PrintableOnlyDropsControlsAndStopsAtTheLimit) {
    // The literal is split before "c" because a hex escape would otherwise take that letter as
    // another digit.
    EXPECT_EQ(Utf8Text::PrintableOnly("a\x01\tb\x7f\xC2\x85"
                                      "c",
                                      10),
              "abc");
    EXPECT_EQ(Utf8Text::PrintableOnly("Ґанок", 2), "Ґа");
    EXPECT_EQ(Utf8Text::PrintableOnly("x", 0), "");
}

}  // namespace
