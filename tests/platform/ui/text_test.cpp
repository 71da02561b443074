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
        lines.push_back(text.substr(line.begin, line.length));
    }
    return lines;
}

TEST(TextLinesTest, WrapsAtSpacesToFitTheWidth) {
    EXPECT_EQ(Lines("one two three four", 90.0f),
              (std::vector<std::string>{"one two", "three", "four"}));
}

TEST(TextLinesTest, WrapCountsCodePointsNotBytes) {
    EXPECT_EQ(Lines("один два три", 80.0f), (std::vector<std::string>{"один два", "три"}));
}

TEST(TextLinesTest, NewLinesAlwaysBreakAndWithoutWrappingOnlyThey) {
    EXPECT_EQ(Lines("first line\nsecond", 0.0f),
              (std::vector<std::string>{"first line", "second"}));
    EXPECT_EQ(Lines("a\n\nb", 100.0f), (std::vector<std::string>{"a", "", "b"}));
}

TEST(TextLinesTest, AWordWiderThanTheRectBreaksBetweenLetters) {
    EXPECT_EQ(Lines("Чорнобривці ok", 50.0f), (std::vector<std::string>{"Чорно", "бривц", "і ok"}));
}

}  // namespace
