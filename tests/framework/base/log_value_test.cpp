#include "framework/base/log_value.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

using Ondel::LogValue;

enum class Mode { Survival = 0, Timer = 3 };

TEST(LogValueTest, WritesEachKindAsItsText) {
    EXPECT_EQ(LogValue(42).Text(), "42");
    EXPECT_EQ(LogValue(-7).Text(), "-7");
    EXPECT_EQ(LogValue(std::numeric_limits<int64_t>::min()).Text(), "-9223372036854775808");
    EXPECT_EQ(LogValue(std::numeric_limits<uint64_t>::max()).Text(), "18446744073709551615");
    EXPECT_EQ(LogValue(true).Text(), "True");
    EXPECT_EQ(LogValue('x').Text(), "x");
    EXPECT_EQ(LogValue(Mode::Timer).Text(), "3");
    EXPECT_EQ(LogValue(std::string("text")).Text(), "text");
    EXPECT_EQ(LogValue(std::string_view("view")).Text(), "view");
    EXPECT_FALSE(LogValue("").IsNull());
}

TEST(LogValueTest, NullsAreNullEntries) {
    EXPECT_TRUE(LogValue(nullptr).IsNull());
    const char* none = nullptr;
    EXPECT_TRUE(LogValue(none).IsNull());
    EXPECT_EQ(LogValue(none).Text(), "");
}

struct FloatCase {
    float value;
    std::string text;
};

class FloatTextTest : public testing::TestWithParam<FloatCase> {};

TEST_P(FloatTextTest, IsTheShortestTextThatReadsBack) {
    EXPECT_EQ(LogValue::FloatText(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, FloatTextTest,
    testing::Values(FloatCase{0.0f, "0"}, FloatCase{1.5f, "1.5"}, FloatCase{0.1f, "0.1"},
                    FloatCase{12.34567f, "12.34567"}, FloatCase{-2.25f, "-2.25"},
                    FloatCase{100000.0f, "100000"}, FloatCase{1234567.0f, "1234567"},
                    FloatCase{1e7f, "1E+07"}, FloatCase{0.0001f, "0.0001"},
                    FloatCase{0.00001f, "1E-05"}, FloatCase{1.0f / 3.0f, "0.33333334"},
                    FloatCase{std::numeric_limits<float>::infinity(), "Infinity"},
                    FloatCase{std::numeric_limits<float>::quiet_NaN(), "NaN"}),
                         Testing::CaseNameFrom([](const FloatCase& c) { return c.text; }));

TEST(LogValueTest, DoublesKeepFixedTextLonger) {
    EXPECT_EQ(LogValue(0.1).Text(), "0.1");
    EXPECT_EQ(LogValue(1e14).Text(), "100000000000000");
    EXPECT_EQ(LogValue(1e15).Text(), "1E+15");
    EXPECT_EQ(LogValue(1.0 / 3.0).Text(), "0.3333333333333333");
}

}  // namespace
