/*
 * Checks where canvases of each render mode end up on a 1080 x 1920 screen and in which order they
 * are drawn. Positions are compared by projecting world points through the main camera and by
 * reading the rectangles of the recorded draw calls. Screen points count y from the bottom while
 * draw calls count it from the top, so the tests convert with 1920 - y. The ordering tests give
 * each image its own red value and identify the images by it.
 */
#include "platform/ui/canvas.h"

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/ui_fixture.h"

namespace {

using Platform::Canvas;
using Platform::Vector2;
using Platform::Vector3;

class CanvasTest : public Testing::UITest {
protected:
    Platform::Camera* AddCamera(Platform::Scene& scene) {
        Platform::GameObject& object = scene.CreateGameObject("Camera");
        // The tests' plane and depth figures are counted from this z of -90.
        object.transform().SetPosition({0.0f, 0.0f, -90.0f});
        return &object.AddComponent<Platform::Camera>();
    }

    // The screen point of a world point through the main camera.
    static Vector2 OnScreen(Vector3 world) {
        // Dereferences the main camera, so a test must have put a camera in its scene before
        // calling this.
        return Platform::Camera::Main()->WorldToScreenPoint(world).XY();
    }
};

TEST_F(CanvasTest, CameraCanvasPositionsAreWorldPointsThatMapBackToTheirPixels) {
    Platform::RectTransform* rect = nullptr;
    Platform::Camera* camera = nullptr;
    LoadTestScene([&](Platform::Scene& scene) {
        camera = AddCamera(scene);
        Canvas& canvas = AddOverlayCanvas(scene, "Canvas");
        canvas.renderMode = Platform::RenderMode::ScreenSpaceCamera;
        canvas.worldCamera = camera;
        canvas.planeDistance = 80.0f;
        rect = &AddImageRect(canvas.gameObject(), "Box", {200.0f, -300.0f}, {100.0f, 60.0f})
                    .rectTransform();
    });
    Vector3 corners[4];
    // -90 + 80 = -10: the camera's z plus the plane distance.
    rect->GetWorldCorners(corners);
    // The canvas plane is 80 units in front of the camera, in the world.
    EXPECT_NEAR(corners[0].z, -10.0f, 1e-3f);
    Vector2 lowerLeft = OnScreen(corners[0]);
    Vector2 upperRight = OnScreen(corners[2]);
    // The box is centred 200 right of and 300 below the screen centre and measures 100 x 60. Its
    // left edge is therefore at 540 + 200 - 50 = 690 and its bottom edge at 960 - 300 - 30 = 630.
    EXPECT_NEAR(lowerLeft.x, 540.0f + 150.0f, 0.05f);
    EXPECT_NEAR(lowerLeft.y, 960.0f - 330.0f, 0.05f);
    EXPECT_NEAR(upperRight.x, 540.0f + 250.0f, 0.05f);
    EXPECT_NEAR(upperRight.y, 960.0f - 270.0f, 0.05f);

    // The canvas rides with its camera: a moved camera keeps the UI on the same pixels.
    camera->transform().SetPosition({12.0f, -7.0f, -90.0f});
    // The canvas has to take over the roll as well as the shift; otherwise the box would appear
    // tilted and its corners would leave their pixels.
    camera->transform().SetEulerAngles({0.0f, 0.0f, 15.0f});
    Step();
    rect->GetWorldCorners(corners);
    EXPECT_NEAR(OnScreen(corners[0]).x, 690.0f, 0.05f);
    EXPECT_NEAR(OnScreen(corners[2]).y, 690.0f, 0.05f);
    // And it is drawn there.
    auto drawn = Device().CallsLabelled("rect");
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_NEAR(drawn[0].rect.x, 690.0f, 0.1f);
    // The top edge is at 690 from the bottom, which is 1230 from the top in the draw call.
    EXPECT_NEAR(drawn[0].rect.y, 1920.0f - 690.0f, 0.1f);
    EXPECT_NEAR(drawn[0].rect.width, 100.0f, 0.1f);
}

TEST_F(CanvasTest, CameraModeWithoutACameraIsAnOverlay) {
    Canvas* canvas = nullptr;
    Platform::RectTransform* rect = nullptr;
    LoadTestScene([&](Platform::Scene& scene) {
        canvas = &AddOverlayCanvas(scene, "Canvas");
        // worldCamera stays null here, and that is what makes the canvas fall back to an overlay.
        canvas->renderMode = Platform::RenderMode::ScreenSpaceCamera;
        rect = &AddRect(canvas->gameObject(), "Box", {10.0f, 20.0f}, {40.0f, 40.0f});
    });
    EXPECT_EQ(canvas->EffectiveRenderMode(), Platform::RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(canvas->EventCamera(), nullptr);
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // In the fallback, world units are screen pixels: 540 + 10 - 20 = 530 and 960 + 20 - 20 = 960,
    // with z at 0.
    EXPECT_EQ(corners[0], (Vector3{530.0f, 960.0f, 0.0f}));
}

TEST_F(CanvasTest, WorldSpaceCanvasDrawsWhereTheCameraSeesIt) {
    Platform::GameObject* ball = nullptr;
    LoadTestScene([&](Platform::Scene& scene) {
        AddCamera(scene);
        ball = &scene.CreateGameObject("Ball");
        ball->transform().SetPosition({10.0f, 5.0f, 0.0f});
        Platform::RectTransform& tag = Platform::AddUIChild(*ball, "Tag");
        tag.SetSizeDelta({4.0f, 2.0f});
        tag.gameObject().AddComponent<Canvas>().renderMode = Platform::RenderMode::WorldSpace;
        tag.gameObject().AddComponent<Platform::Image>();
    });
    Vector2 center = OnScreen({10.0f, 5.0f, 0.0f});
    // The tag is 4 units wide, so x = 12 is its right edge. The distance from centre to edge on
    // screen is half the width expected of the drawn rectangle.
    Vector2 right = OnScreen({12.0f, 5.0f, 0.0f});
    auto drawn = Device().CallsLabelled("rect");
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_NEAR(drawn[0].rect.Center().x, center.x, 0.1f);
    EXPECT_NEAR(drawn[0].rect.Center().y, 1920.0f - center.y, 0.1f);
    EXPECT_NEAR(drawn[0].rect.width, 2.0f * (right.x - center.x), 0.1f);

    // The tag rides on its ball.
    ball->transform().SetPosition({-10.0f, 0.0f, 0.0f});
    Step();
    // The expected centre is projected again from the ball's new place, because the camera itself
    // has not moved.
    center = OnScreen({-10.0f, 0.0f, 0.0f});
    drawn = Device().CallsLabelled("rect");
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_NEAR(drawn[0].rect.Center().x, center.x, 0.1f);
}

TEST_F(CanvasTest, DrawOrderIsCameraCanvasesThenOverlaysEachBySortingOrder) {
    LoadTestScene([&](Platform::Scene& scene) {
        Platform::Camera* camera = AddCamera(scene);
        auto addCanvas = [&](const char* name, int order, bool isCameraMode,
                             Platform::Color color) {
            Canvas& canvas = AddOverlayCanvas(scene, name, order);
            if (isCameraMode) {
                canvas.renderMode = Platform::RenderMode::ScreenSpaceCamera;
                canvas.worldCamera = camera;
            }
            AddImageRect(canvas.gameObject(), "Image", {}, {10.0f, 10.0f}).color = color;
        };
        // Red values give the expected drawing position in tenths, while the canvases are added in
        // a different order. CameraHigh has order 9 and still comes before OverlayLow with order
        // 1, since sorting order is compared only within each of the two kinds.
        addCanvas("OverlayHigh", 3, false, {0.3f, 0.0f, 0.0f, 1.0f});
        addCanvas("OverlayLow", 1, false, {0.2f, 0.0f, 0.0f, 1.0f});
        addCanvas("CameraHigh", 9, true, {0.1f, 0.0f, 0.0f, 1.0f});
        addCanvas("CameraLow", -2, true, {0.0f, 0.0f, 0.0f, 1.0f});
    });
    auto drawn = Device().CallsLabelled("rect");
    ASSERT_EQ(drawn.size(), 4u);
    for (size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_NEAR(drawn[i].color.r, 0.1f * static_cast<float>(i), 1e-4f) << i;
    }
}

TEST_F(CanvasTest, NestedCanvasOverridingSortingDrawsAsItsOwnUnit) {
    LoadTestScene([&](Platform::Scene& scene) {
        Canvas& outer = AddOverlayCanvas(scene, "Outer", 0);
        Platform::Image& popupBack = AddImageRect(outer.gameObject(), "Popup", {}, {10.0f, 10.0f});
        popupBack.color = {0.5f, 0.0f, 0.0f, 1.0f};
        auto& nested = popupBack.gameObject().AddComponent<Canvas>();
        // Without the override the popup would be drawn as part of the outer canvas, ahead of its
        // later sibling "After". With it, order 5 against the outer canvas's 0 puts the popup
        // last.
        nested.overrideSorting = true;
        nested.sortingOrder = 5;
        AddImageRect(outer.gameObject(), "After", {}, {10.0f, 10.0f}).color = {0.1f, 0.0f, 0.0f,
                                                                               1.0f};
    });
    auto drawn = Device().CallsLabelled("rect");
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_NEAR(drawn[0].color.r, 0.1f, 1e-4f);
    EXPECT_NEAR(drawn[1].color.r, 0.5f, 1e-4f) << "the overriding canvas is drawn last";
}

}  // namespace
