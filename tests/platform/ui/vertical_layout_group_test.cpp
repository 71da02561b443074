/*
 * Checks where layout groups place and size their children, with numbers worked out from padding,
 * spacing and row heights. The fixture builds a 300 x 500 list with three rows outside any scene,
 * so nothing is laid out until a test calls ForceRebuildLayoutImmediate. Each test therefore
 * changes its settings first, rebuilds once and then reads the rects. Positions are compared
 * through TopLeftIn, which makes them independent of anchors and pivots.
 */
#include "platform/ui/vertical_layout_group.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/game_object.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/rect_transform.h"

namespace {

using Platform::GameObject;
using Platform::RectTransform;
using Platform::Vector2;

// Top edge and left edge of `rect`, measured from its parent's top-left corner.
Vector2 TopLeftIn(const RectTransform& rect, const RectTransform& parent) {
    Platform::Vector3 corners[4];
    rect.GetWorldCorners(corners);
    Platform::Vector3 parentCorners[4];
    parent.GetWorldCorners(parentCorners);
    // Corner 1 is the top-left one. World y grows upwards, so the y difference is taken the other
    // way round and a positive result means further down.
    return {corners[1].x - parentCorners[1].x, parentCorners[1].y - corners[1].y};
}

class VerticalLayoutGroupTest : public testing::Test {
protected:
    void SetUp() override {
        list = &root.AddComponent<RectTransform>();
        list->SetSizeDelta({300.0f, 500.0f});
        group = &root.AddComponent<Platform::VerticalLayoutGroup>();
        // The order is left, right, top, bottom, as the expected positions and the total below
        // show.
        group->padding = {10.0f, 20.0f, 30.0f, 40.0f};
        group->spacing = 5.0f;
        // Each row has its own height, so a wrong order or a missed gap changes the offsets that
        // follow.
        for (float height : {50.0f, 60.0f, 70.0f}) {
            RectTransform& row = Platform::AddUIChild(root, "Row");
            row.SetSizeDelta({100.0f, height});
            rows.push_back(&row);
        }
    }

    // Owns the components that list and group point to, so they live as long as the fixture.
    GameObject root{"List"};
    RectTransform* list = nullptr;
    Platform::VerticalLayoutGroup* group = nullptr;
    std::vector<RectTransform*> rows;
};

TEST_F(VerticalLayoutGroupTest, StacksRowsFromTheTopWithPaddingAndSpacing) {
    Platform::LayoutRebuilder::ForceRebuildLayoutImmediate(*list);
    // Tops add up as 30, then 30 + 50 + 5 = 85, then 85 + 60 + 5 = 150. The width left between the
    // paddings is 300 - 10 - 20 = 270.
    EXPECT_EQ(TopLeftIn(*rows[0], *list), (Vector2{10.0f, 30.0f}));
    EXPECT_EQ(TopLeftIn(*rows[1], *list), (Vector2{10.0f, 85.0f}));
    EXPECT_EQ(TopLeftIn(*rows[2], *list), (Vector2{10.0f, 150.0f}));
    // Width controlled and expanded: the inner width of the list.
    for (RectTransform* row : rows) EXPECT_FLOAT_EQ(row->GetRect().width, 270.0f);
    EXPECT_FLOAT_EQ(rows[2]->GetRect().height, 70.0f) << "height kept";
    // Axis 1 is the vertical one; its total includes both paddings and two gaps, none after the
    // last row.
    EXPECT_FLOAT_EQ(group->TotalSizes(1).preferred,
                    30.0f + 50.0f + 5.0f + 60.0f + 5.0f + 70.0f + 40.0f);
}

TEST_F(VerticalLayoutGroupTest, ContentSizeFitterMakesTheListAsTallAsItsRows) {
    // Anchored to a single point, the list's size comes from its size delta alone, and with the
    // pivot on its top edge it shrinks from 500 to 260 without moving that edge.
    list->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    list->SetPivot({0.5f, 1.0f});
    root.AddComponent<Platform::ContentSizeFitter>().verticalFit = Platform::FitMode::PreferredSize;
    Platform::LayoutRebuilder::ForceRebuildLayoutImmediate(*list);
    EXPECT_FLOAT_EQ(list->GetRect().height, 260.0f);
    EXPECT_EQ(TopLeftIn(*rows[2], *list), (Vector2{10.0f, 150.0f}));
}

TEST_F(VerticalLayoutGroupTest, IgnoredAndInactiveChildrenAreLeftOut) {
    rows[0]->gameObject().AddComponent<Platform::LayoutElement>().ignoreLayout = true;
    rows[0]->SetAnchoredPosition({7.0f, 7.0f});
    rows[1]->gameObject().SetActive(false);
    Platform::LayoutRebuilder::ForceRebuildLayoutImmediate(*list);
    // An ignored child keeps the position it was given, and neither left-out row leaves a gap: the
    // third one starts right at the top padding.
    EXPECT_EQ(rows[0]->AnchoredPosition(), (Vector2{7.0f, 7.0f}));
    EXPECT_EQ(TopLeftIn(*rows[2], *list), (Vector2{10.0f, 30.0f}));
}

TEST_F(VerticalLayoutGroupTest, ControlledHeightsTakePreferredSizesAndShareTheRest) {
    group->childControlHeight = true;
    group->childForceExpandHeight = true;
    for (RectTransform* row : rows) {
        row->gameObject().AddComponent<Platform::LayoutElement>().preferredHeight = 100.0f;
    }
    Platform::LayoutRebuilder::ForceRebuildLayoutImmediate(*list);
    // 500 - 70 padding - 10 spacing - 300 preferred = 120 spare, 40 each.
    for (RectTransform* row : rows) EXPECT_FLOAT_EQ(row->GetRect().height, 140.0f);
    // Two rows of 140, each followed by a gap of 5, lie above the third.
    EXPECT_EQ(TopLeftIn(*rows[2], *list), (Vector2{10.0f, 30.0f + 2.0f * 145.0f}));
}

TEST_F(VerticalLayoutGroupTest, ChildAlignmentPlacesSpareRoomWhenNothingExpands) {
    group->childAlignment = Platform::TextAnchor::LowerRight;
    group->childControlWidth = false;
    group->childForceExpandWidth = false;
    Platform::LayoutRebuilder::ForceRebuildLayoutImmediate(*list);
    // Rows need 260 of 500, so they start 240 further down; each keeps its 100 width.
    EXPECT_EQ(TopLeftIn(*rows[0], *list), (Vector2{180.0f, 270.0f}));
}

TEST(HorizontalLayoutGroupTest, PlacesChildrenFromTheLeft) {
    GameObject root("Row");
    RectTransform& bar = root.AddComponent<RectTransform>();
    bar.SetSizeDelta({400.0f, 100.0f});
    auto& group = root.AddComponent<Platform::HorizontalLayoutGroup>();
    group.spacing = 10.0f;
    group.childControlWidth = false;
    group.childForceExpandWidth = false;
    group.childAlignment = Platform::TextAnchor::MiddleLeft;
    RectTransform& first = Platform::AddUIChild(root, "First");
    first.SetSizeDelta({50.0f, 20.0f});
    RectTransform& second = Platform::AddUIChild(root, "Second");
    second.SetSizeDelta({70.0f, 20.0f});
    Platform::LayoutRebuilder::ForceRebuildLayoutImmediate(bar);
    // No padding is set, so the second child starts after the first one's 50 and the gap of 10.
    EXPECT_FLOAT_EQ(TopLeftIn(second, bar).x, 60.0f);
}

}  // namespace
