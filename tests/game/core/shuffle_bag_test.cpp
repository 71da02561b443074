#include "game/core/shuffle_bag.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/random.h"

namespace Brolt {
namespace {

constexpr uint64_t kSeed = 20261223;

// The size bag of a level: 4 M codes, 4 L codes, 2 XL codes.
ShuffleBag<int> SizeBag() {
    ShuffleBag<int> bag;
    bag.Add(2, 4);
    bag.Add(3, 4);
    bag.Add(4, 2);
    return bag;
}

class ShuffleBagTest : public testing::Test {
protected:
    void SetUp() override { Platform::Random::InitState(kSeed); }
};

TEST_F(ShuffleBagTest, AddStoresTheItemQuantityTimesAndStartsAPassOverAll) {
    ShuffleBag<int> bag = SizeBag();
    EXPECT_EQ(bag.Size(), 10);
    EXPECT_EQ(bag.cursor, 9);
    EXPECT_EQ(std::count(bag.data.begin(), bag.data.end(), 3), 4);
}

TEST_F(ShuffleBagTest, EveryPassHandsOutEachStoredItemOnceAndEndsOnIndexZero) {
    ShuffleBag<int> bag = SizeBag();
    for (int pass = 0; pass < 6; ++pass) {
        std::map<int, int> counts;
        for (int draw = 0; draw < 9; ++draw) ++counts[bag.Next()];
        int leftAtIndexZero = bag.data[0];
        int last = bag.Next();
        EXPECT_EQ(last, leftAtIndexZero) << "pass " << pass;
        ++counts[last];
        EXPECT_EQ(counts, (std::map<int, int>{{2, 4}, {3, 4}, {4, 2}})) << "pass " << pass;
    }
}

TEST_F(ShuffleBagTest, FloatBagPassCoversTheSeventeenFactors) {
    ShuffleBag<float> bag;
    bag.Add(0.02f, 10);
    bag.Add(0.05f, 4);
    bag.Add(0.08f, 2);
    bag.Add(0.11f, 1);
    std::map<float, int> counts;
    for (int draw = 0; draw < 17; ++draw) ++counts[bag.Next()];
    EXPECT_EQ(counts, (std::map<float, int>{{0.02f, 10}, {0.05f, 4}, {0.08f, 2}, {0.11f, 1}}));
}

TEST_F(ShuffleBagTest, AddingMidPassStartsANewPassOverTheWholeList) {
    ShuffleBag<int> bag = SizeBag();
    for (int draw = 0; draw < 3; ++draw) bag.Next();
    bag.Add(1, 1);
    EXPECT_EQ(bag.cursor, 10);
    std::vector<int> pass;
    for (int draw = 0; draw < 11; ++draw) pass.push_back(bag.Next());
    std::sort(pass.begin(), pass.end());
    EXPECT_EQ(pass, (std::vector<int>{1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4}));
}

TEST_F(ShuffleBagTest, QuantityBelowOneIsRejectedAndLeavesTheBagAlone) {
    for (int quantity : {0, -1}) {
        ShuffleBag<int> bag = SizeBag();
        bag.Next();
        try {
            bag.Add(7, quantity);
            ADD_FAILURE() << "quantity " << quantity << " was accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()), "quantity < 1");
        }
        EXPECT_EQ(bag.Size(), 10);
        EXPECT_EQ(bag.cursor, 8);
    }
}

TEST_F(ShuffleBagTest, ClearEmptiesTheListButKeepsTheCursor) {
    ShuffleBag<int> bag = SizeBag();
    bag.Next();
    bag.Clear();
    EXPECT_EQ(bag.Size(), 0);
    EXPECT_EQ(bag.cursor, 8);
    bag.Add(5, 2);
    EXPECT_EQ(bag.cursor, 1);
    EXPECT_EQ(bag.Next(), 5);
}

TEST_F(ShuffleBagTest, SameSeedGivesTheSameOrder) {
    auto drawTwenty = [] {
        Platform::Random::InitState(kSeed);
        ShuffleBag<int> bag;
        for (int item = 0; item < 10; ++item) bag.Add(item, 1);
        std::vector<int> order;
        for (int draw = 0; draw < 20; ++draw) order.push_back(bag.Next());
        return order;
    };
    EXPECT_EQ(drawTwenty(), drawTwenty());
}

}  // namespace
}  // namespace Brolt
