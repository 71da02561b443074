#include "game/core/effect_text_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace Brolt {
namespace {

using Platform::Vector2;

// The field a portrait window shows at z = 0.
constexpr ViewRect kView{-29.0f, 29.0f, -52.0f, 52.0f};
constexpr float kMargin = 1.0f;
constexpr float kGap = 0.3f;

bool IsInside(const TextBox& box, const ViewRect& view, float margin) {
    constexpr float kSlack = 1e-4f;
    return box.center.x - box.halfSize.x >= view.left + margin - kSlack &&
           box.center.x + box.halfSize.x <= view.right - margin + kSlack &&
           box.center.y - box.halfSize.y >= view.bottom + margin - kSlack &&
           box.center.y + box.halfSize.y <= view.top - margin + kSlack;
}

struct InsideCase {
    const char* name;
    TextBox box;
    Vector2 expected;
};

const InsideCase kInside[] = {
    {"inside stays", {{3.0f, 4.0f}, {5.0f, 1.5f}}, {3.0f, 4.0f}},
    {"past the right edge comes in", {{27.0f, 0.0f}, {6.0f, 1.5f}}, {22.0f, 0.0f}},
    {"past the left edge comes in", {{-28.5f, -40.0f}, {2.0f, 2.0f}}, {-26.0f, -40.0f}},
    {"above the top comes down", {{0.0f, 51.0f}, {4.0f, 2.0f}}, {0.0f, 49.0f}},
    {"wider than the view is centred", {{20.0f, 0.0f}, {40.0f, 2.0f}}, {0.0f, 0.0f}},
};

TEST(EffectTextLayoutTest, KeepInsideMovesATextJustFarEnoughToBeWhole) {
    for (const InsideCase& inside : kInside) {
        SCOPED_TRACE(inside.name);
        Vector2 center = EffectTextLayout::KeepInside(inside.box, kView, kMargin);
        EXPECT_NEAR(center.x, inside.expected.x, 1e-4f);
        EXPECT_NEAR(center.y, inside.expected.y, 1e-4f);
    }
}

// Praise words used to pile up on one spot and run off the right edge: however many come at
// once, each lands whole in the view and clear of the others.
TEST(EffectTextLayoutTest, WordsAtOneSpotStackClearOfEachOtherInsideTheView) {
    struct StackCase {
        const char* name;
        Vector2 spot;
        int count;
    };
    const StackCase cases[] = {
        {"two at the right edge", {28.0f, 10.0f}, 2},
        {"five in the middle", {0.0f, 0.0f}, 5},
        {"four under the top go down", {-27.0f, 49.0f}, 4},
        {"three at the floor", {5.0f, -51.0f}, 3},
    };
    const Vector2 half{7.0f, 1.75f};
    for (const StackCase& stack : cases) {
        SCOPED_TRACE(stack.name);
        std::vector<TextBox> placed;
        for (int i = 0; i < stack.count; ++i) {
            TextBox box{stack.spot, half};
            box.center = EffectTextLayout::PlaceClear(box, placed, kView, kMargin, kGap);
            EXPECT_TRUE(IsInside(box, kView, kMargin)) << "word " << i;
            for (const TextBox& other : placed) EXPECT_FALSE(box.Overlaps(other)) << "word " << i;
            placed.push_back(box);
        }
    }
}

TEST(EffectTextLayoutTest, AWordClearOfTheOthersKeepsItsSpot) {
    const std::vector<TextBox> shown = {{{-15.0f, 20.0f}, {6.0f, 1.75f}}};
    const TextBox word{{12.0f, 20.0f}, {6.0f, 1.75f}};
    Vector2 center = EffectTextLayout::PlaceClear(word, shown, kView, kMargin, kGap);
    EXPECT_EQ(center, word.center);
}

TEST(EffectTextLayoutTest, BoxesThatOnlyTouchDoNotOverlap) {
    const TextBox a{{0.0f, 0.0f}, {2.0f, 1.0f}};
    EXPECT_FALSE(a.Overlaps({{4.0f, 0.0f}, {2.0f, 1.0f}}));
    EXPECT_FALSE(a.Overlaps({{0.0f, 2.0f}, {2.0f, 1.0f}}));
    EXPECT_TRUE(a.Overlaps({{3.9f, 1.9f}, {2.0f, 1.0f}}));
}

}  // namespace
}  // namespace Brolt
