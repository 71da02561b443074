/*
 * Checks the scale factor first as plain arithmetic and then on a live canvas. The parameterised
 * cases pass a screen size, a mode and a match value to the static computation, against a fixed
 * reference of 1080 x 1920. The fixture test then resizes the device and confirms that the factor,
 * the root rectangle and the root transform agree with each other.
 */
#include "platform/ui/canvas_scaler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "support/ui_fixture.h"

namespace {

using Platform::ScreenMatchMode;
using Platform::Vector2;

// One row of the table. The match value matters in the MatchWidthOrHeight rows; the Expand and
// Shrink rows just pass 0.
struct ScaleCase {
    const char* name;
    Vector2 screen;
    ScreenMatchMode mode;
    float match;
    float expected;
};

class CanvasScalerMatchTest : public testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScalerMatchTest, ScaleFactorFollowsTheMatchRule) {
    const ScaleCase& c = GetParam();
    float factor = Platform::CanvasScaler::ComputeScaleWithScreenSize(c.screen, {1080.0f, 1920.0f},
                                                                      c.mode, c.match);
    EXPECT_NEAR(factor, c.expected, 1e-4f);
}

// With w and h as the screen-to-reference ratios, the blend is w^(1 - match) x h^match. For
// QuarterBlend w = 1 and h = 0.5, so 0.5^0.25 = 0.840896. A 0 x 0 screen counts as one pixel each
// way, giving sqrt(1/1080 x 1/1920) = 1/1440, which is small but not zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasScalerMatchTest,
    testing::Values(
        ScaleCase{
            "ReferenceSizeIsOne", {1080, 1920}, ScreenMatchMode::MatchWidthOrHeight, 0.3f, 1.0f},
        ScaleCase{"HalfSizeIsHalfWhateverTheMatch",
                  {540, 960},
                  ScreenMatchMode::MatchWidthOrHeight,
                  0.5f,
                  0.5f},
        ScaleCase{"NarrowFollowsWidth",
                  {720, 1920},
                  ScreenMatchMode::MatchWidthOrHeight,
                  0.0f,
                  720.0f / 1080.0f},
        ScaleCase{
            "NarrowFollowsHeight", {720, 1920}, ScreenMatchMode::MatchWidthOrHeight, 1.0f, 1.0f},
        // Geometric, not linear: sqrt(2/3 x 1), not (2/3 + 1) / 2.
        ScaleCase{"NarrowHalfBlendIsGeometric",
                  {720, 1920},
                  ScreenMatchMode::MatchWidthOrHeight,
                  0.5f,
                  0.816497f},
        ScaleCase{
            "WideHalfBlend", {2160, 1920}, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1.414214f},
        ScaleCase{
            "QuarterBlend", {1080, 960}, ScreenMatchMode::MatchWidthOrHeight, 0.25f, 0.840896f},
        ScaleCase{"ExpandTakesTheSmallerRatio",
                  {720, 1920},
                  ScreenMatchMode::Expand,
                  0.0f,
                  720.0f / 1080.0f},
        ScaleCase{"ExpandOnAWideScreen", {2160, 1920}, ScreenMatchMode::Expand, 0.0f, 1.0f},
        ScaleCase{"ShrinkTakesTheLargerRatio", {720, 1920}, ScreenMatchMode::Shrink, 0.0f, 1.0f},
        ScaleCase{"ShrinkOnAWideScreen", {2160, 1920}, ScreenMatchMode::Shrink, 0.0f, 2.0f},
        ScaleCase{"MinimisedWindowStaysFinite",
                  {0, 0},
                  ScreenMatchMode::MatchWidthOrHeight,
                  0.5f,
                  std::sqrt((1.0f / 1080.0f) * (1.0f / 1920.0f))}),
    [](const testing::TestParamInfo<ScaleCase>& param) { return std::string(param.param.name); });

class CanvasScalerTest : public Testing::UITest {};

TEST_F(CanvasScalerTest, CanvasSizeFollowsTheScreenEveryFrame) {
    Platform::Canvas* canvas = nullptr;
    LoadTestScene([&canvas](Platform::Scene& scene) {
        canvas = &AddOverlayCanvas(scene, "Canvas");
        // A match of 0 follows the width alone, so the height of the resized screen must not
        // affect the factor.
        canvas->gameObject().AddComponent<Platform::CanvasScaler>().matchWidthOrHeight = 0.0f;
    });
    auto& root = *canvas->gameObject().GetComponent<Platform::RectTransform>();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f);
    EXPECT_EQ(root.GetRect().Size(), (Vector2{1080.0f, 1920.0f}));

    // Half the reference width but more than half its height, so a factor taken from the height
    // (0.625) would be told apart from the right one (0.5).
    Device().Resize(540, 1200);
    Step(2);

    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    // Matching the width: the canvas is always 1080 units wide.
    EXPECT_NEAR(root.GetRect().width, 1080.0f, 1e-3f);
    // The canvas height is the screen height divided by the factor: 1200 / 0.5 = 2400 units.
    EXPECT_NEAR(root.GetRect().height, 2400.0f, 1e-3f);
    EXPECT_NEAR(root.transform().LocalScale().x, 0.5f, 1e-6f);
    // The root sits at the middle of the screen in pixels, 540 / 2 and 1200 / 2, not in canvas
    // units.
    EXPECT_EQ(root.transform().Position(), (Platform::Vector3{270.0f, 600.0f, 0.0f}));
}

}  // namespace
