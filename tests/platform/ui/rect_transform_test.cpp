#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace {

using Platform::GameObject;
using Platform::Rect;
using Platform::RectTransform;
using Platform::Vector2;
using Platform::Vector3;

constexpr float kTolerance = 1e-3f;

void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
}

struct RectCase {
    const char* name;
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 pivot;
    Vector2 anchoredPosition;
    Vector2 sizeDelta;
    Rect expectedRect;
    Vector2 expectedLocalPosition;
};

// A parent of 400 x 200 with its pivot in the middle: its rect runs from (-200, -100).
class RectTransformMathTest : public testing::TestWithParam<RectCase> {};

TEST_P(RectTransformMathTest, RectAndPositionFollowTheAnchoredLayout) {
    const RectCase& c = GetParam();
    GameObject root("Parent");
    RectTransform& parent = root.AddComponent<RectTransform>();
    parent.SetSizeDelta({400.0f, 200.0f});
    RectTransform& child = Platform::AddUIChild(root, "Child");
    child.SetAnchors(c.anchorMin, c.anchorMax);
    child.SetPivot(c.pivot);
    child.SetSizeDelta(c.sizeDelta);
    child.SetAnchoredPosition(c.anchoredPosition);

    Rect rect = child.GetRect();
    ExpectNear(rect.Min(), c.expectedRect.Min(), "rect min");
    ExpectNear(rect.Size(), c.expectedRect.Size(), "rect size");
    ExpectNear(child.transform().LocalPosition().XY(), c.expectedLocalPosition, "local position");
    ExpectNear(child.AnchoredPosition(), c.anchoredPosition, "anchored position kept");
}

INSTANTIATE_TEST_SUITE_P(Cases, RectTransformMathTest,
                         testing::Values(RectCase{"AnchorsTogetherAtTheCentre",
                                                  {0.5f, 0.5f},
                                                  {0.5f, 0.5f},
                                                  {0.5f, 0.5f},
                                                  {10.0f, 20.0f},
                                                  {100.0f, 50.0f},
                                                  {-50.0f, -25.0f, 100.0f, 50.0f},
                                                  {10.0f, 20.0f}},
                                         RectCase{"AnchorsTogetherAtBottomLeftPivotBottomLeft",
                                                  {0.0f, 0.0f},
                                                  {0.0f, 0.0f},
                                                  {0.0f, 0.0f},
                                                  {5.0f, 5.0f},
                                                  {100.0f, 50.0f},
                                                  {0.0f, 0.0f, 100.0f, 50.0f},
                                                  {-195.0f, -95.0f}},
                                         RectCase{"AnchorsTogetherAtBottomRightPivotBottomRight",
                                                  {1.0f, 0.0f},
                                                  {1.0f, 0.0f},
                                                  {1.0f, 0.0f},
                                                  {-10.0f, 10.0f},
                                                  {50.0f, 50.0f},
                                                  {-50.0f, 0.0f, 50.0f, 50.0f},
                                                  {190.0f, -90.0f}},
                                         RectCase{"StretchedWithInsets",
                                                  {0.0f, 0.0f},
                                                  {1.0f, 1.0f},
                                                  {0.5f, 0.5f},
                                                  {0.0f, 0.0f},
                                                  {-20.0f, -10.0f},
                                                  {-190.0f, -95.0f, 380.0f, 190.0f},
                                                  {0.0f, 0.0f}},
                                         RectCase{"StretchedAcrossTheTopEdge",
                                                  {0.0f, 1.0f},
                                                  {1.0f, 1.0f},
                                                  {0.5f, 1.0f},
                                                  {0.0f, -10.0f},
                                                  {0.0f, 60.0f},
                                                  {-200.0f, -60.0f, 400.0f, 60.0f},
                                                  {0.0f, 90.0f}},
                                         RectCase{"AnchorsApartInTheMiddlePivotAtTheCorner",
                                                  {0.25f, 0.25f},
                                                  {0.75f, 0.75f},
                                                  {0.0f, 0.0f},
                                                  {0.0f, 0.0f},
                                                  {0.0f, 0.0f},
                                                  {0.0f, 0.0f, 200.0f, 100.0f},
                                                  {-100.0f, -50.0f}},
                                         RectCase{"AnchorsApartPivotInterpolatesTheReference",
                                                  {0.0f, 0.0f},
                                                  {1.0f, 0.5f},
                                                  {0.25f, 1.0f},
                                                  {4.0f, 2.0f},
                                                  {10.0f, 0.0f},
                                                  {-102.5f, -100.0f, 410.0f, 100.0f},
                                                  {-96.0f, 2.0f}}),
                         [](const testing::TestParamInfo<RectCase>& param) {
                             return std::string(param.param.name);
                         });

TEST(RectTransformTest, WorldCornersGoThroughEveryParent) {
    GameObject root("Root");
    RectTransform& canvas = root.AddComponent<RectTransform>();
    canvas.SetSizeDelta({1000.0f, 1000.0f});
    root.transform().SetLocalPosition({500.0f, 500.0f, 0.0f});
    RectTransform& panel = Platform::AddUIChild(root, "Panel");
    panel.SetSizeDelta({200.0f, 100.0f});
    panel.SetAnchoredPosition({100.0f, 0.0f});
    panel.transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    RectTransform& button = Platform::AddUIChild(panel.gameObject(), "Button");
    button.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    button.SetPivot({1.0f, 1.0f});
    button.SetSizeDelta({20.0f, 10.0f});

    Vector3 corners[4];
    button.GetWorldCorners(corners);
    // Panel centre at (600, 500); its top-right corner is 2 x (100, 50) away.
    ExpectNear(corners[2].XY(), {800.0f, 600.0f}, "upper right");
    ExpectNear(corners[0].XY(), {760.0f, 580.0f}, "lower left");
    ExpectNear(corners[1].XY(), {760.0f, 600.0f}, "upper left");
    ExpectNear(corners[3].XY(), {800.0f, 580.0f}, "lower right");
}

TEST(RectTransformTest, ParentResizeKeepsTheAnchoredPositionOfAnchoredChildren) {
    GameObject root("Root");
    RectTransform& parent = root.AddComponent<RectTransform>();
    parent.SetSizeDelta({400.0f, 200.0f});
    RectTransform& corner = Platform::AddUIChild(root, "TopRight");
    corner.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    corner.SetSizeDelta({20.0f, 20.0f});
    corner.SetAnchoredPosition({-30.0f, -30.0f});

    parent.SetSizeDelta({600.0f, 300.0f});

    ExpectNear(corner.AnchoredPosition(), {-30.0f, -30.0f}, "anchored position");
    ExpectNear(corner.transform().LocalPosition().XY(), {270.0f, 120.0f}, "local position");
}

TEST(RectTransformTest, DirectTransformMovesAreTakenIntoTheAnchoredPosition) {
    GameObject root("Root");
    RectTransform& parent = root.AddComponent<RectTransform>();
    parent.SetSizeDelta({400.0f, 200.0f});
    RectTransform& child = Platform::AddUIChild(root, "Child");
    child.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    child.SetAnchoredPosition({10.0f, 10.0f});

    // A world-position tween or a placement at a world point writes the Transform.
    child.transform().SetPosition({50.0f, -20.0f, 0.0f});

    ExpectNear(child.AnchoredPosition(), {250.0f, 80.0f}, "adopted");
    child.SetAnchoredPositionY(0.0f);
    ExpectNear(child.transform().LocalPosition().XY(), {50.0f, -100.0f}, "x kept, y set");
}

TEST(RectTransformTest, AxisSettersChangeOnlyTheirAxis) {
    GameObject root("Root");
    RectTransform& rect = root.AddComponent<RectTransform>();
    rect.SetAnchoredPosition({1.0f, 2.0f});
    rect.SetAnchoredPositionX(7.0f);
    ExpectNear(rect.AnchoredPosition(), {7.0f, 2.0f}, "after x");
    rect.SetAnchoredPositionY(-3.0f);
    ExpectNear(rect.AnchoredPosition(), {7.0f, -3.0f}, "after y");
    ExpectNear(rect.transform().LocalPosition().XY(), {7.0f, -3.0f}, "a root's transform");
}

TEST(RectTransformTest, SetSizeWithCurrentAnchorsKeepsStretchedAnchors) {
    GameObject root("Root");
    RectTransform& parent = root.AddComponent<RectTransform>();
    parent.SetSizeDelta({400.0f, 200.0f});
    RectTransform& child = Platform::AddUIChild(root, "Child");
    child.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    child.SetSizeDelta({0.0f, 0.0f});

    child.SetSizeWithCurrentAnchors(Platform::RectAxis::Vertical, 50.0f);

    EXPECT_EQ(child.AnchorMax(), (Vector2{1.0f, 1.0f}));
    ExpectNear(child.GetRect().Size(), {400.0f, 50.0f}, "size");
    ExpectNear(child.SizeDelta(), {0.0f, -150.0f}, "size delta");
}

TEST(RectTransformTest, InsetFromParentEdgeAnchorsToThatEdge) {
    GameObject root("Root");
    RectTransform& parent = root.AddComponent<RectTransform>();
    parent.SetSizeDelta({400.0f, 200.0f});
    RectTransform& child = Platform::AddUIChild(root, "Child");

    child.SetInsetAndSizeFromParentEdge(Platform::RectEdge::Top, 10.0f, 30.0f);
    child.SetInsetAndSizeFromParentEdge(Platform::RectEdge::Left, 20.0f, 100.0f);

    Vector3 corners[4];
    child.GetWorldCorners(corners);
    ExpectNear(corners[1].XY(), {-180.0f, 90.0f}, "upper left");
    ExpectNear(corners[3].XY(), {-80.0f, 60.0f}, "lower right");
}

TEST(RectTransformTest, OffsetsMoveOneCornerOnly) {
    GameObject root("Root");
    RectTransform& parent = root.AddComponent<RectTransform>();
    parent.SetSizeDelta({400.0f, 200.0f});
    RectTransform& child = Platform::AddUIChild(root, "Child");
    child.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    child.SetSizeDelta({0.0f, 0.0f});

    child.SetOffsetMin({10.0f, 20.0f});
    child.SetOffsetMax({-30.0f, 0.0f});

    Vector3 corners[4];
    child.GetWorldCorners(corners);
    ExpectNear(corners[0].XY(), {-190.0f, -80.0f}, "lower left");
    ExpectNear(corners[2].XY(), {170.0f, 100.0f}, "upper right");
    ExpectNear(child.OffsetMin(), {10.0f, 20.0f}, "offset min");
    ExpectNear(child.OffsetMax(), {-30.0f, 0.0f}, "offset max");
}

}  // namespace
