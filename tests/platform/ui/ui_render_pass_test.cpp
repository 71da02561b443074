/*
 * Renders small canvases and checks the draw calls that reach a recording device: their order,
 * clip, rect, rotation and text size. Each test builds its scene in LoadTestScene, which also
 * renders, so the first calls can be read at once; after a later change a Step is needed to draw
 * again. The recording covers the latest frame, not the sum of all frames. Canvas units equal
 * pixels here and the canvas centre is at (540, 960), with screen y counted from the top.
 */
#include "platform/ui/ui_render_pass.h"

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/ui_fixture.h"

namespace {

using Platform::Color;
using Platform::GameObject;

class UIRenderPassTest : public Testing::UITest {};

// The red channel serves as a tag for each image. Child (0.2) is drawn before Sibling (0.3), so a
// subtree is finished before the next sibling starts, and later elements cover earlier ones.
TEST_F(UIRenderPassTest, ElementsDrawInHierarchyOrderSkippingInactiveAndDisabled) {
    LoadTestScene([&](Platform::Scene& scene) {
        GameObject& canvas = AddOverlayCanvas(scene, "Canvas").gameObject();
        Platform::Image& parent = AddImageRect(canvas, "Parent", {}, {100.0f, 100.0f});
        parent.color = {0.1f, 0.0f, 0.0f, 1.0f};
        AddImageRect(parent.gameObject(), "Child", {}, {10.0f, 10.0f}).color = {0.2f, 0.0f, 0.0f,
                                                                                1.0f};
        AddImageRect(canvas, "Off", {}, {10.0f, 10.0f}).gameObject().SetActive(false);
        AddImageRect(canvas, "Disabled", {}, {10.0f, 10.0f}).SetEnabled(false);
        AddImageRect(canvas, "Sibling", {}, {10.0f, 10.0f}).color = {0.3f, 0.0f, 0.0f, 1.0f};
    });
    auto drawn = Device().CallsLabelled("rect");
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_NEAR(drawn[0].color.r, 0.1f, 1e-5f);
    EXPECT_NEAR(drawn[1].color.r, 0.2f, 1e-5f);
    EXPECT_NEAR(drawn[2].color.r, 0.3f, 1e-5f);
}

TEST_F(UIRenderPassTest, RectMaskClipsItsSubtreeOnly) {
    LoadTestScene([&](Platform::Scene& scene) {
        GameObject& canvas = AddOverlayCanvas(scene, "Canvas").gameObject();
        Platform::RectTransform& viewport =
            AddRect(canvas, "Viewport", {0.0f, 100.0f}, {200.0f, 100.0f});
        viewport.gameObject().AddComponent<Platform::RectMask2D>();
        // The row is shifted 80 up and sticks out of the viewport, yet its clip is the viewport's
        // rect, not the part of the row that is visible.
        AddImageRect(viewport.gameObject(), "Row", {0.0f, 80.0f}, {200.0f, 100.0f});
        AddImageRect(canvas, "Outside", {}, {10.0f, 10.0f});
    });
    auto drawn = Device().CallsLabelled("rect");
    ASSERT_EQ(drawn.size(), 2u);
    ASSERT_TRUE(drawn[0].clip.has_value());
    // Viewport: x 440..640, screen y 1010..1110 from the bottom, so 810..910 from the top.
    EXPECT_EQ(*drawn[0].clip, (Platform::ScreenRect{440.0f, 810.0f, 200.0f, 100.0f}));
    EXPECT_FALSE(drawn[1].clip.has_value());
    // Each clip opened for a mask must be closed again by the end of the frame, or it would cut
    // whatever is drawn afterwards.
    EXPECT_EQ(Device().OpenClips(), 0u);
}

TEST_F(UIRenderPassTest, TurnsAndScalesOfRectTransformsAreApplied) {
    Platform::RectTransform* box = nullptr;
    LoadTestScene([&](Platform::Scene& scene) {
        GameObject& canvas = AddOverlayCanvas(scene, "Canvas").gameObject();
        Platform::Image& image = AddImageRect(canvas, "Box", {100.0f, 0.0f}, {100.0f, 40.0f});
        image.sprite = Platform::Sprite::RoundedRect(0.25f);
        box = &image.rectTransform();
    });
    auto straight = Device().CallsLabelled("rounded");
    ASSERT_EQ(straight.size(), 1u);
    // The centre is 540 + 100 = 640 across and 960 down, so the 100 x 40 box starts at 590 and
    // 940. The radius is the sprite's 0.25 of the 40 px side, that is 10.
    EXPECT_EQ(straight[0].rect, (Platform::ScreenRect{590.0f, 940.0f, 100.0f, 40.0f}));
    EXPECT_FLOAT_EQ(straight[0].radius, 10.0f);

    box->transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    box->transform().SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
    Step();
    // Turned shapes come from the shape atlas as textures, turned by the device.
    EXPECT_TRUE(Device().CallsLabelled("rounded").empty());
    auto turned = Device().CallsLabelled("image");
    ASSERT_EQ(turned.size(), 1u);
    EXPECT_NEAR(turned[0].degrees, -30.0f, 1e-3f)
        << "counter-clockwise in the UI is negative on screen";
    // The rect is reported before turning: 100 wide times the scale of 2, still centred at 640
    // because scaling and turning happen about the pivot.
    EXPECT_NEAR(turned[0].rect.width, 200.0f, 1e-3f);
    EXPECT_NEAR(turned[0].rect.Center().x, 640.0f, 1e-3f);
}

TEST_F(UIRenderPassTest, HeldButtonDrawsItsSubtreeSmallerAboutItsCentre) {
    Platform::Button* button = nullptr;
    LoadTestScene([&](Platform::Scene& scene) {
        GameObject& canvas = AddOverlayCanvas(scene, "Canvas").gameObject();
        scene.CreateGameObject("EventSystem").AddComponent<Platform::EventSystem>();
        Platform::Image& image = AddImageRect(canvas, "Button", {}, {200.0f, 100.0f});
        button = &image.gameObject().AddComponent<Platform::Button>();
        AddImageRect(image.gameObject(), "Icon", {50.0f, 0.0f}, {20.0f, 20.0f});
    });
    input.Press(ScreenAt({}));
    // Gives the press time to reach its full scale, since the checks below compare with the final
    // pressedScale.
    Step(20);
    auto held = Device().CallsLabelled("rect");
    ASSERT_EQ(held.size(), 2u);
    EXPECT_NEAR(held[0].rect.width, 200.0f * button->pressedScale, 1e-3f);
    EXPECT_NEAR(held[0].rect.Center().x, 540.0f, 1e-3f);
    // The icon moves towards the button's centre as well as shrinking: with a pressedScale of 0.9,
    // for instance, its offset of 50 becomes 45 and its centre 585.
    EXPECT_NEAR(held[1].rect.Center().x, 540.0f + 50.0f * button->pressedScale, 1e-3f);

    input.Release();
    Step(20);
    EXPECT_NEAR(Device().CallsLabelled("rect")[0].rect.width, 200.0f, 1e-3f);
}

// Rasterizing follows the size on screen, not fontSize alone: 40 at scale 1, then 20 once the
// label is scaled by half. This keeps glyphs from being stretched by the device.
TEST_F(UIRenderPassTest, TextIsRasterizedAtThePixelSizeItCoversOnScreen) {
    Platform::RectTransform* label = nullptr;
    LoadTestScene([&](Platform::Scene& scene) {
        Platform::Canvas& canvas = AddOverlayCanvas(scene, "Canvas");
        label = &AddRect(canvas.gameObject(), "Label", {}, {800.0f, 100.0f});
        auto& text = label->gameObject().AddComponent<Platform::Text>();
        text.text = "Hi";
        text.fontSize = 40.0f;
        text.fontWeight = Platform::FontWeight::Bold;
        text.alignment = Platform::TextAnchor::MiddleCenter;
    });
    ASSERT_FALSE(TextRasterizer().rasterized.empty());
    // back() is the most recent request, and its second member is the style that was asked for.
    EXPECT_EQ(TextRasterizer().rasterized.back().second.pixelSize, 40);
    EXPECT_EQ(TextRasterizer().rasterized.back().second.weight, Platform::FontWeight::Bold);
    auto drawn = Device().CallsLabelled("text:Hi");
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_NEAR(drawn[0].rect.Center().x, 540.0f, 1e-3f);
    EXPECT_NEAR(drawn[0].rect.Center().y, 960.0f, 1e-3f);

    label->transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    Step();
    EXPECT_EQ(TextRasterizer().rasterized.back().second.pixelSize, 20);
}

// The fake rasterizer makes each letter half the pixel size wide: "Hello" at 40 is 100 pixels.
TEST_F(UIRenderPassTest, ABestFitTextIsDrawnAtTheSizeThatFitsItsRect) {
    Platform::Text* text = nullptr;
    LoadTestScene([&](Platform::Scene& scene) {
        Platform::Canvas& canvas = AddOverlayCanvas(scene, "Canvas");
        Platform::RectTransform& label = AddRect(canvas.gameObject(), "Label", {}, {60.0f, 100.0f});
        text = &label.gameObject().AddComponent<Platform::Text>();
        text->text = "Hello";
        text->fontSize = 40.0f;
        // Without wrapping, width alone decides here, as the rect's height of 100 leaves plenty of
        // room.
        text->wrapping = false;
        text->resizeTextForBestFit = true;
        text->resizeTextMinSize = 10.0f;
    });
    ASSERT_FALSE(TextRasterizer().rasterized.empty());
    // At 24 each letter is 12 px, so "Hello" takes 5 * 12 = 60, the full width; at 25 it would
    // take 62.5.
    EXPECT_EQ(TextRasterizer().rasterized.back().second.pixelSize, 24);
    text->text = "Hi";
    Step();
    // "Hi" needs only 2 * 20 = 40 px at size 40, so changing the text alone brings the full size
    // back on the next frame.
    EXPECT_EQ(TextRasterizer().rasterized.back().second.pixelSize, 40);
}

}  // namespace
