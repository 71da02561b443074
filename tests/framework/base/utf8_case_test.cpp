#include "framework/base/utf8_case.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Utf8CaseTest, EveryCapitalOfTheCoveredScriptsLowersAndBack) {
    int pairs = 0;
    for (char32_t c = 0; c < 0x0530; ++c) {
        char32_t lower = Ondel::Utf8Case::LowerOf(c);
        if (lower == c) continue;
        ++pairs;
        // İ lowers to plain i, whose capital is I: the one mapping that does not return.
        if (c == 0x0130) continue;
        EXPECT_EQ(Ondel::Utf8Case::UpperOf(lower), c) << std::hex << static_cast<int>(c);
    }
    // 26 ASCII, 30 Latin-1 and 63 Latin Extended-A capitals; Cyrillic and its supplement by
    // block: 16 + 32 + 17 + 27 + 1 + 7 + 24 + 24.
    EXPECT_EQ(pairs, 26 + 30 + 63 + 16 + 32 + 17 + 27 + 1 + 7 + 24 + 24);
}

TEST(Utf8CaseTest, MapsWholeTexts) {
    EXPECT_EQ(Ondel::Utf8Case::ToLower("ПРИВЕТ Straße ÀÉÎ ĞŞİ Ÿ"), "привет straße àéî ğşi ÿ");
    EXPECT_EQ(Ondel::Utf8Case::ToUpper("привет ёж àéî ğşı ÿ ſ"), "ПРИВЕТ ЁЖ ÀÉÎ ĞŞI Ÿ S");
    EXPECT_EQ(Ondel::Utf8Case::ToUpper("ß µ 😀 中文"), "ß Μ 😀 中文");
}

TEST(Utf8CaseTest, BytesThatAreNotUtf8PassUnchanged) {
    // A lone continuation byte, a truncated sequence, an overlong slash and a surrogate.
    std::string text =
        "a\x80"
        "b\xD0"
        "\xC0\xAF"
        "\xED\xA0\x80"
        "Z";
    EXPECT_EQ(Ondel::Utf8Case::ToUpper(text),
              "A\x80"
              "B\xD0"
              "\xC0\xAF"
              "\xED\xA0\x80"
              "Z");
    EXPECT_EQ(Ondel::Utf8Case::ToLower("\xD0"), "\xD0");
}

TEST(Utf8CaseTest, DecodesAndEncodesEveryLength) {
    for (char32_t c : {U'A', U'é', U'Ж', U'€', U'😀'}) {
        std::string encoded;
        Ondel::Utf8Case::Append(encoded, c);
        Ondel::Utf8Case::Decoded decoded = Ondel::Utf8Case::DecodeAt(encoded, 0);
        EXPECT_TRUE(decoded.isValid);
        EXPECT_EQ(decoded.codePoint, c);
        EXPECT_EQ(decoded.length, encoded.size());
    }
}

}  // namespace
