#include "app/scenes/ui_kit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/engine_fixture.h"

namespace App {
namespace {

using Platform::GameObject;
using Platform::RectTransform;
using Platform::Vector2;

constexpr Vector2 kParentSize{1000.0f, 2000.0f};

// A 1000 x 2000 parent rect centred on its own origin, and a fresh child to lay out in it.
class UiKitTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = &LoadTestScene();
        parent = &scene->CreateGameObject("Parent");
        parent->AddComponent<RectTransform>().SetSizeDelta(kParentSize);
        child = &Platform::AddUIChild(*parent, "Child");
    }

    // Where the child's rect lies in the parent's space: its centre and its size.
    Vector2 CenterInParent() const {
        return child->transform().LocalPosition().XY() + child->GetRect().Center();
    }
    Vector2 Size() const { return child->GetRect().Size(); }

    Platform::Scene* scene = nullptr;
    GameObject* parent = nullptr;
    RectTransform* child = nullptr;
};

TEST_F(UiKitTest, FillParentCoversTheParentInsideTheInset) {
    FillParent(*child, 10.0f);
    EXPECT_EQ(CenterInParent(), Vector2(0.0f, 0.0f));
    EXPECT_EQ(Size(), Vector2(980.0f, 1980.0f));
}

TEST_F(UiKitTest, PlaceCenteredPutsTheCentreAwayFromTheParentsCentre) {
    PlaceCentered(*child, {30.0f, -40.0f}, {200.0f, 100.0f});
    EXPECT_EQ(CenterInParent(), Vector2(30.0f, -40.0f));
    EXPECT_EQ(Size(), Vector2(200.0f, 100.0f));
}

TEST_F(UiKitTest, PlaceFromTopHangsTheRectFromTheParentsTopAndGrowsAboutItsMiddle) {
    PlaceFromTop(*child, 30.0f, 50.0f, 200.0f, 100.0f);
    // The top edge 50 below the parent's top (1000 above its centre).
    EXPECT_EQ(CenterInParent(), Vector2(30.0f, 1000.0f - 50.0f - 50.0f));
    EXPECT_EQ(Size(), Vector2(200.0f, 100.0f));
    EXPECT_EQ(child->Pivot(), Vector2(0.5f, 0.5f));
}

TEST_F(UiKitTest, ImagesCatchThePointerPicturesAndLabelsLetItThrough) {
    GameObject& other = Platform::AddUIChild(*parent, "Other").gameObject();
    Platform::Image& image = AddImage(*child, kSelectionBlue);
    Platform::Image& picture =
        AddPicture(*RectTransform::Of(other), kAvailableViolet, Platform::Sprite::Circle());
    EXPECT_TRUE(image.raycastTarget);
    EXPECT_FALSE(picture.raycastTarget);
    EXPECT_EQ(picture.color, kAvailableViolet);
    EXPECT_EQ(picture.sprite.kind, Platform::SpriteKind::Circle);

    Platform::Text& label = AddOutlinedText(FillParent(Platform::AddUIChild(*parent, "Label")),
                                            "PLAY", Platform::FontWeight::Black, 130.0f, 7.0f);
    EXPECT_FALSE(label.raycastTarget);
    EXPECT_EQ(label.text, "PLAY");
    EXPECT_EQ(label.alignment, Platform::TextAnchor::MiddleCenter);
    EXPECT_TRUE(label.outline);
    EXPECT_EQ(label.outlineWidth, 7.0f);
    EXPECT_EQ(label.color, Platform::Color::White());
}

TEST_F(UiKitTest, GradientBandsTileTheParentFromTopColourToBottomColour) {
    const Platform::Color top = kGradientTop;
    const Platform::Color bottom = kDarkPurple;
    AddGradientBands(child->gameObject(), top, bottom, 4);
    ASSERT_EQ(child->gameObject().ChildCount(), 4u);
    float coveredDownTo = 1.0f;
    for (size_t i = 0; i < 4; ++i) {
        GameObject& band = child->gameObject().Child(i);
        const RectTransform& rect = *RectTransform::Of(band);
        EXPECT_FLOAT_EQ(rect.AnchorMax().y, coveredDownTo) << band.Name();
        coveredDownTo = rect.AnchorMin().y;
        EXPECT_FALSE(band.GetComponent<Platform::Image>()->raycastTarget) << band.Name();
    }
    EXPECT_FLOAT_EQ(coveredDownTo, 0.0f);
    EXPECT_EQ(child->gameObject().Child(0).GetComponent<Platform::Image>()->color, top);
    EXPECT_EQ(child->gameObject().Child(3).GetComponent<Platform::Image>()->color, bottom);
}

TEST_F(UiKitTest, CameraCanvasIsDrawnByItsCameraAndScaledFromTheReference) {
    auto& camera = scene->CreateGameObject("Camera").AddComponent<Platform::Camera>();
    GameObject& object = scene->CreateGameObject("Screen");
    Platform::Canvas& canvas = AddCameraCanvas(object, camera, 10);
    EXPECT_EQ(canvas.renderMode, Platform::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas.worldCamera.Get(), &camera);
    EXPECT_EQ(canvas.planeDistance, kCanvasPlaneDistance);
    EXPECT_EQ(canvas.sortingOrder, 10);
    ASSERT_NE(object.GetComponent<Platform::CanvasScaler>(), nullptr);
    EXPECT_NE(RectTransform::Of(object), nullptr);
}

struct WindowCase {
    const char* name;
    int width;
    int height;
};

const WindowCase kWindows[] = {
    {"portrait", 540, 960},   {"tall phone", 1080, 2400}, {"square", 800, 800},
    {"landscape", 1600, 900}, {"very wide", 2560, 600},   {"tiny", 90, 160},
};

// A landscape window used to scale by the width alone and push the bottom of the layout out of
// view. On every shape the canvas now holds the whole reference rect, and the reference rect
// scaled to the window lies inside the window.
TEST_F(UiKitTest, CameraCanvasHoldsTheWholeReferenceLayoutInEveryWindowShape) {
    Platform::Camera& camera = scene->CreateGameObject("Camera").AddComponent<Platform::Camera>();
    GameObject& object = scene->CreateGameObject("Canvas");
    Platform::Canvas& canvas = AddCameraCanvas(object, camera, 0);
    struct ScreenGuard {
        ~ScreenGuard() { Platform::Screen::Reset(); }
    } screenGuard;
    for (const WindowCase& window : kWindows) {
        SCOPED_TRACE(window.name);
        Platform::Screen::SetSize(window.width, window.height);
        canvas.PlaceRoot();
        float factor = canvas.ScaleFactor();
        Vector2 size = RectTransform::Of(object)->GetRect().Size();
        EXPECT_GE(size.x, 1080.0f - 0.5f);
        EXPECT_GE(size.y, 1920.0f - 0.5f);
        EXPECT_LE(1080.0f * factor, window.width + 0.5f);
        EXPECT_LE(1920.0f * factor, window.height + 0.5f);
        // And it uses the window: one side of the reference meets the window's side.
        EXPECT_TRUE(std::abs(1080.0f * factor - window.width) < 0.5f ||
                    std::abs(1920.0f * factor - window.height) < 0.5f);
    }
}

}  // namespace
}  // namespace App
