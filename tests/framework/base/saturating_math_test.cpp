#include "framework/base/saturating_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace Ondel {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(SaturatingMathTest, TruncationIsExactInRangeAndStopsAtTheEnds) {
    struct Case {
        double value;
        int expected;
    };
    const Case cases[] = {{0.0, 0},
                          {2.9, 2},
                          {-2.9, -2},
                          {-0.5, 0},
                          // The largest float below 2^31 is still in range.
                          {2147483520.0, 2147483520},
                          {2147483647.0, kMax},
                          {2147483647.9, kMax},
                          {2147483648.0, kMax},
                          {-2147483648.0, kMin},
                          {-2147483648.9, kMin},
                          {-2147483649.0, kMin},
                          {1e10, kMax},
                          {-1e10, kMin},
                          {HUGE_VAL, kMax},
                          {-HUGE_VAL, kMin},
                          {std::nan(""), 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(SaturatingMath::TruncateToInt(c.value), c.expected) << c.value;
    }
}

TEST(SaturatingMathTest, FloatsTruncateLikeTheirDoubles) {
    struct Case {
        float value;
        int expected;
    };
    const Case cases[] = {{2147483520.0f, 2147483520},
                          {2147483648.0f, kMax},
                          {-2147483648.0f, kMin},
                          {-1e10f, kMin},
                          {1.75f, 1},
                          {-1.75f, -1},
                          {std::nanf(""), 0},
                          {-HUGE_VALF, kMin}};
    for (const Case& c : cases) {
        EXPECT_EQ(SaturatingMath::TruncateToInt(c.value), c.expected) << c.value;
    }
}

TEST(SaturatingMathTest, SumsDifferencesAndProductsSaturate) {
    struct Case {
        int a;
        int b;
        int sum;
        int difference;
        int product;
    };
    const Case cases[] = {{2, 3, 5, -1, 6},
                          {-7, 4, -3, -11, -28},
                          {kMax, 1, kMax, kMax - 1, kMax},
                          {kMin, -1, kMin, kMin + 1, kMax},
                          {kMin, 1, kMin + 1, kMin, kMin},
                          {kMax, kMax, kMax, 0, kMax},
                          {kMin, kMax, -1, kMin, kMin},
                          {65536, 32768, 98304, 32768, kMax},
                          {-65536, 32768, -32768, -98304, kMin},
                          {0, kMin, kMin, kMax, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(SaturatingMath::Add(c.a, c.b), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ(SaturatingMath::Subtract(c.a, c.b), c.difference) << c.a << " - " << c.b;
        EXPECT_EQ(SaturatingMath::Multiply(c.a, c.b), c.product) << c.a << " * " << c.b;
    }
}

TEST(SaturatingMathTest, ClampKeepsIntValuesAndStopsOthersAtTheEnds) {
    EXPECT_EQ(SaturatingMath::ClampToInt(int64_t{kMax}), kMax);
    EXPECT_EQ(SaturatingMath::ClampToInt(int64_t{kMax} + 1), kMax);
    EXPECT_EQ(SaturatingMath::ClampToInt(int64_t{kMin}), kMin);
    EXPECT_EQ(SaturatingMath::ClampToInt(int64_t{kMin} - 1), kMin);
    EXPECT_EQ(SaturatingMath::ClampToInt(std::numeric_limits<int64_t>::min()), kMin);
    EXPECT_EQ(SaturatingMath::ClampToInt(-12), -12);
}

}  // namespace
}  // namespace Ondel
