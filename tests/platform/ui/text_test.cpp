/*
 * Checks how Text splits a string into lines, strips colour tags, measures itself against a rect
 * and picks a best-fit size. The free-standing cases call BreakLines and ParseMarkup directly,
 * while the fit tests set up a Text object and ask it for MeasureFit or DrawnFontSize. A fake
 * rasterizer with fixed glyph widths stands behind all measuring, so each expected number can be
 * worked out by hand. Text::Line and Text::ColorRun hold byte positions, whereas widths come from
 * code points, and the Cyrillic cases keep the two apart.
 */
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ui_recording_device.h"

namespace {

using Platform::Text;

// The fake rasterizer makes every code point 10 px wide at pixel size 20.
std::vector<std::string> Lines(const std::string& text, float wrapWidth) {
    Testing::UiFakeTextRasterizer rasterizer;
    Platform::TextStyle style;
    style.pixelSize = 20;
    std::vector<std::string> lines;
    for (const Text::Line& line : Text::BreakLines(text, rasterizer, style, wrapWidth)) {
        // begin and length are byte offsets into the source string, which is what substr takes, so
        // multi-byte letters come out whole.
        lines.push_back(text.substr(line.begin, line.length));
    }
    return lines;
}

TEST(TextLinesTest, WrapsAtSpacesToFitTheWidth) {
    // At 10 px each, "one two" takes 70 of the 90 px, and "three four" would take 100, so "four"
    // gets its own line. The space at a break belongs to neither line.
    EXPECT_EQ(Lines("one two three four", 90.0f),
              (std::vector<std::string>{"one two", "three", "four"}));
}

TEST(TextLinesTest, WrapCountsCodePointsNotBytes) {
    // "один два" is 8 code points, exactly 80 px, but 15 bytes; measuring by bytes would break it
    // after the first word.
    EXPECT_EQ(Lines("один два три", 80.0f), (std::vector<std::string>{"один два", "три"}));
}

TEST(TextLinesTest, NewLinesAlwaysBreakAndWithoutWrappingOnlyThey) {
    // A wrap width of 0 turns wrapping off, so the space in "first line" does not break.
    EXPECT_EQ(Lines("first line\nsecond", 0.0f),
              (std::vector<std::string>{"first line", "second"}));
    // Two newlines in a row give an empty line of length 0, not a skipped one.
    EXPECT_EQ(Lines("a\n\nb", 100.0f), (std::vector<std::string>{"a", "", "b"}));
}

TEST(TextLinesTest, AWordWiderThanTheRectBreaksBetweenLetters) {
    // Five letters fit in 50 px, so the 11-letter word breaks 5 + 5 + 1. The last letter does not
    // end its line: "і ok" is 40 px and stays together.
    EXPECT_EQ(Lines("Чорнобривці ok", 50.0f), (std::vector<std::string>{"Чорно", "бривц", "і ok"}));
}

}  // namespace

namespace {

using Platform::Color;

struct MarkupCase {
    const char* name;
    std::string raw;
    std::string visible;
    std::vector<Text::ColorRun> runs;
};

// Markup is all or nothing: with a nested, unclosed, stray or malformed colour tag the whole
// string stays visible as written and no run is returned.
TEST(TextMarkupTest, ColourTagsLeaveTheVisibleTextAndTheirRuns) {
    const Color red = Color::FromBytes(255, 0, 0);
    const Color halfGreen = Color::FromBytes(0, 0xCC, 0, 0x80);
    // Runs are given in bytes of the visible text, not of the raw one: "Are you " puts the run at
    // 8, and the four letters of "Ёлка" give a length of 8. A tag pair around nothing is removed
    // without leaving a run.
    const MarkupCase cases[] = {
        {"plain", "Delete account?", "Delete account?", {}},
        {"one run", "Are you <color=#FF0000>sure</color>?", "Are you sure?", {{8, 4, red}}},
        {"alpha and lower case", "<color=#00cc0080>ok</color>", "ok", {{0, 2, halfGreen}}},
        {"two runs", "<color=#ff0000>a</color>b<color=#00CC0080>c</color>", "abc",
         {{0, 1, red}, {2, 1, halfGreen}}},
        {"inside a word", "Hel<color=#FF0000>lo</color>", "Hello", {{3, 2, red}}},
        {"Cyrillic in a run", "<color=#FF0000>Ёлка</color>!", "Ёлка!", {{0, 8, red}}},
        {"empty run", "a<color=#FF0000></color>b", "ab", {}},
        {"nested", "<color=#FF0000>a<color=#00FF00>b</color></color>",
         "<color=#FF0000>a<color=#00FF00>b</color></color>", {}},
        {"open only", "<color=#FF0000>never closed", "<color=#FF0000>never closed", {}},
        {"close only", "stray</color>", "stray</color>", {}},
        {"closed twice", "<color=#FF0000>a</color></color>", "<color=#FF0000>a</color></color>",
         {}},
        {"not hex", "<color=#GG0000>x</color>", "<color=#GG0000>x</color>", {}},
        {"five digits", "<color=#FF000>x</color>", "<color=#FF000>x</color>", {}},
        {"no closing bracket", "<color=#FF0000 x", "<color=#FF0000 x", {}},
        {"other tags stay", "<b>bold</b> 3 < 4", "<b>bold</b> 3 < 4", {}},
        {"cut at the end", "a<color=#FF", "a<color=#FF", {}},
    };
    for (const MarkupCase& c : cases) {
        Text::Markup markup = Text::ParseMarkup(c.raw);
        EXPECT_EQ(markup.visible, c.visible) << c.name;
        // ASSERT rather than EXPECT, because the loop below indexes markup.runs by the expected
        // count and would read past a shorter vector.
        ASSERT_EQ(markup.runs.size(), c.runs.size()) << c.name;
        for (size_t i = 0; i < c.runs.size(); ++i) {
            EXPECT_EQ(markup.runs[i].begin, c.runs[i].begin) << c.name;
            EXPECT_EQ(markup.runs[i].length, c.runs[i].length) << c.name;
            EXPECT_EQ(markup.runs[i].color, c.runs[i].color) << c.name;
        }
    }
}

struct FitCase {
    const char* name;
    std::string text;
    Platform::Vector2 rect;
    bool wrapping = true;
    bool fits = false;
    int lineCount = 0;
    bool isWordCut = false;
};

// At font size 20 and one pixel per unit the fake rasterizer makes each code point 10 units wide
// and a line 25 high.
TEST(TextFitTest, SaysWhetherTheLinesFitTheRect) {
    // A cut word fails the fit even when the height is enough: 20 letters at 100 wide make two
    // lines, 50 of 100 high, yet fits is false. The broken tag is 15 characters plus "play", 19 in
    // all, so at four per line it takes 5 lines. Empty text still counts as one line.
    const FitCase cases[] = {
        {"one line", "play", {40, 25}, true, true, 1, false},
        {"a unit short", "play", {39, 25}, true, false, 2, true},
        {"wraps into two lines", "one two", {40, 50}, true, true, 2, false},
        {"two lines in a one-line rect", "one two", {40, 30}, true, false, 2, false},
        {"a long word is cut", "Supercalifragilistic", {100, 100}, true, false, 2, true},
        {"no wrapping: too wide", "one two", {40, 50}, false, false, 1, false},
        {"tags take no room", "<color=#FF0000>play</color>", {40, 25}, true, true, 1, false},
        {"broken tags count as text", "<color=#FF0000>play", {40, 25}, true, false, 5, true},
        {"explicit breaks", "a\nb\nc", {10, 75}, true, true, 3, false},
        {"empty text", "", {10, 25}, true, true, 1, false},
    };
    Testing::UiFakeTextRasterizer rasterizer;
    for (const FitCase& c : cases) {
        Text label;
        label.text = c.text;
        label.fontSize = 20.0f;
        label.wrapping = c.wrapping;
        Text::Fit fit = label.MeasureFit(rasterizer, c.rect);
        EXPECT_EQ(fit.fits, c.fits) << c.name;
        EXPECT_EQ(fit.lineCount, c.lineCount) << c.name;
        EXPECT_EQ(fit.isWordCut, c.isWordCut) << c.name;
        EXPECT_FLOAT_EQ(fit.height, 25.0f * static_cast<float>(c.lineCount)) << c.name;
    }
}

TEST(TextFitTest, MeasuresAtTheGivenScaleInUnits) {
    Testing::UiFakeTextRasterizer rasterizer;
    Text label;
    label.text = "play";
    label.fontSize = 20.0f;
    // Half the pixels per unit: a 10 px font, 20 px of text, still 40 units.
    Text::Fit half = label.MeasureFit(rasterizer, {40, 25}, 0.5f);
    EXPECT_TRUE(half.fits);
    EXPECT_FLOAT_EQ(half.widestLine, 40.0f);
    // With wrapping off the word stays on one line, so the outline shows up purely as width: 40 +
    // 2 * 3 = 46.
    label.wrapping = false;
    label.outline = true;
    label.outlineWidth = 3.0f;
    Text::Fit outlined = label.MeasureFit(rasterizer, {40, 25});
    EXPECT_FALSE(outlined.fits) << "the outline takes room on both sides";
    EXPECT_FLOAT_EQ(outlined.widestLine, 46.0f);
}

// Size 20 draws "play" 40 units wide and 25 high; each unit less shrinks both by a twentieth.
TEST(TextFitTest, BestFitShrinksToTheLargestWholeSizeThatFits) {
    // Width limits one case and height another: at 16 "play" is 4 * 8 = 32 wide, and at 12 a line
    // is 15 high. "one two" in 35 x 25 needs size 10, 7 * 5 = 35 wide; at 11 it would wrap into
    // two lines, 27.5 high. The long word still does not fit at its minimum of 12, and that size
    // is drawn anyway.
    const struct {
        const char* name;
        std::string text;
        Platform::Vector2 rect;
        float minSize;
        float drawnSize;
        bool fits;
    } cases[] = {
        {"fits at its own size", "play", {40, 25}, 10.0f, 20.0f, true},
        {"a narrower rect", "play", {32, 25}, 10.0f, 16.0f, true},
        {"a lower rect", "play", {40, 15}, 10.0f, 12.0f, true},
        {"two words wrap into two lines first", "one two", {40, 50}, 10.0f, 20.0f, true},
        {"two words shrink onto one line", "one two", {35, 25}, 5.0f, 10.0f, true},
        {"never below the smallest", "Supercalifragilistic", {40, 25}, 12.0f, 12.0f, false},
    };
    Testing::UiFakeTextRasterizer rasterizer;
    for (const auto& c : cases) {
        Text label;
        label.text = c.text;
        label.fontSize = 20.0f;
        label.resizeTextForBestFit = true;
        label.resizeTextMinSize = c.minSize;
        EXPECT_FLOAT_EQ(label.DrawnFontSize(rasterizer, c.rect), c.drawnSize) << c.name;
        // MeasureFit measures at the best-fit size, not at fontSize, so a text that had to shrink
        // reports that it fits.
        EXPECT_EQ(label.MeasureFit(rasterizer, c.rect).fits, c.fits) << c.name;
    }
}

TEST(TextFitTest, BestFitFollowsTheTextAndIsOffByDefault) {
    Testing::UiFakeTextRasterizer rasterizer;
    Text label;
    label.text = "play play";
    label.fontSize = 20.0f;
    label.wrapping = false;
    // Without best fit the size stays at fontSize although the text is 90 wide in a rect of 45.
    EXPECT_FLOAT_EQ(label.DrawnFontSize(rasterizer, {45, 25}), 20.0f);
    EXPECT_FALSE(label.MeasureFit(rasterizer, {45, 25}).fits);
    label.resizeTextForBestFit = true;
    // Nine characters at size 10 are 9 * 5 = 45 wide, an exact fit; size 11 would need 49.5.
    EXPECT_FLOAT_EQ(label.DrawnFontSize(rasterizer, {45, 25}), 10.0f);
    label.text = "play";
    EXPECT_FLOAT_EQ(label.DrawnFontSize(rasterizer, {45, 25}), 20.0f)
        << "a shorter text grows back, not kept at the last answer";
}

}  // namespace
