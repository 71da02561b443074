#include "platform/core/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <vector>

namespace Platform {
namespace {

constexpr int kDraws = 20000;

struct IntCase {
    int min;
    int max;
    int lowest;   // smallest value that may come out
    int highest;  // largest value that may come out
};

TEST(RandomTest, IntegerRangeExcludesTheUpperBoundAndReachesEveryOtherValue) {
    Random::InitState(1);
    const IntCase cases[] = {
        {0, 10, 0, 9},
        {-3, 3, -3, 2},
        {5, 6, 5, 5},
        {7, 7, 7, 7},
        // Reversed bounds mirror the range.
        {10, 0, 1, 10},
    };
    for (const IntCase& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < kDraws; ++i) {
            int value = Random::Range(c.min, c.max);
            ASSERT_GE(value, c.lowest) << c.min << ".." << c.max;
            ASSERT_LE(value, c.highest) << c.min << ".." << c.max;
            seen.insert(value);
        }
        EXPECT_EQ(seen.size(), static_cast<size_t>(c.highest - c.lowest + 1))
            << c.min << ".." << c.max;
    }
}

TEST(RandomTest, IntegerRangeCoversTheWholeIntSpanWithoutOverflow) {
    Random::InitState(2);
    constexpr int kLow = std::numeric_limits<int>::min();
    constexpr int kHigh = std::numeric_limits<int>::max();
    for (bool isReversed : {false, true}) {
        int negatives = 0;
        int positives = 0;
        for (int i = 0; i < 1000; ++i) {
            int value = isReversed ? Random::Range(kHigh, kLow) : Random::Range(kLow, kHigh);
            EXPECT_NE(value, isReversed ? kLow : kHigh) << "the excluded bound";
            negatives += value < 0 ? 1 : 0;
            positives += value > 0 ? 1 : 0;
        }
        // Half and half, give or take.
        EXPECT_GT(negatives, 400) << isReversed;
        EXPECT_GT(positives, 400) << isReversed;
    }
}

TEST(RandomTest, IntegerDrawsAreRoughlyUniform) {
    Random::InitState(3);
    std::vector<int> counts(10, 0);
    for (int i = 0; i < kDraws; ++i) counts[Random::Range(0, 10)] += 1;
    for (int count : counts) {
        EXPECT_NEAR(count, kDraws / 10, kDraws / 50);
    }
}

TEST(RandomTest, RealRangeStaysInsideBothBoundsInEitherOrder) {
    Random::InitState(4);
    for (int i = 0; i < kDraws; ++i) {
        float forward = Random::Range(-2.5f, 4.0f);
        float reversed = Random::Range(4.0f, -2.5f);
        ASSERT_GE(forward, -2.5f);
        ASSERT_LE(forward, 4.0f);
        ASSERT_GE(reversed, -2.5f);
        ASSERT_LE(reversed, 4.0f);
    }
    EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);
}

TEST(RandomTest, RealDrawsReachBothEnds) {
    // Value() has 2^24 steps; a few times that many draws meet both ends.
    Random::InitState(5);
    bool isZeroSeen = false;
    bool isOneSeen = false;
    for (int64_t i = 0; i < (int64_t{1} << 27) && !(isZeroSeen && isOneSeen); ++i) {
        float value = Random::Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        isZeroSeen = isZeroSeen || value == 0.0f;
        isOneSeen = isOneSeen || value == 1.0f;
    }
    EXPECT_TRUE(isZeroSeen);
    EXPECT_TRUE(isOneSeen);
}

struct Draws {
    std::vector<int> integers;
    std::vector<float> reals;
    bool operator==(const Draws&) const = default;
};

Draws DrawTable(uint64_t seed) {
    Random::InitState(seed);
    Draws draws;
    for (int i = 0; i < 64; ++i) {
        draws.integers.push_back(Random::Range(0, 1000));
        draws.reals.push_back(Random::Range(-1.0f, 1.0f));
    }
    return draws;
}

TEST(RandomTest, SameSeedGivesTheSameDraws) {
    Draws first = DrawTable(42);
    DrawTable(7);  // something else in between
    Draws second = DrawTable(42);

    EXPECT_EQ(first, second);
    EXPECT_EQ(Random::Seed(), 42u);
    EXPECT_NE(DrawTable(43), first);
    EXPECT_NE(DrawTable(0), DrawTable(1)) << "seed 0 is a seed like any other";
}

}  // namespace
}  // namespace Platform
