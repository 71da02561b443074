#include "platform/ui/slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/ui_fixture.h"

namespace {

using Platform::GameObject;
using Platform::RectTransform;
using Platform::Slider;
using Platform::Vector2;

// A 400-wide slider in the middle of the screen: x 340 (value 0) to 740 (value 1).
class SliderTest : public Testing::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        LoadTestScene([this](Platform::Scene& scene) {
            scene.CreateGameObject("EventSystem").AddComponent<Platform::EventSystem>();
            GameObject& canvas = AddOverlayCanvas(scene, "Canvas").gameObject();
            Platform::Image& body = AddImageRect(canvas, "Slider", {}, {400.0f, 60.0f});
            slider = &body.gameObject().AddComponent<Slider>();
            RectTransform& fillArea = Platform::AddUIChild(body.gameObject(), "FillArea");
            fillArea.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
            fillArea.SetSizeDelta({0.0f, 0.0f});
            fill = &Platform::AddUIChild(fillArea.gameObject(), "Fill");
            fill->SetSizeDelta({0.0f, 0.0f});
            RectTransform& handleArea = Platform::AddUIChild(body.gameObject(), "HandleArea");
            handleArea.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
            handleArea.SetSizeDelta({0.0f, 0.0f});
            handle = &Platform::AddUIChild(handleArea.gameObject(), "Handle");
            handle->SetSizeDelta({40.0f, 0.0f});
            handle->gameObject().AddComponent<Platform::Image>();
            slider->fillRect = fill;
            slider->handleRect = handle;
            slider->onValueChanged.Add([this](float value) { changes.push_back(value); });
        });
    }

    static Vector2 At(float fraction) { return {340.0f + 400.0f * fraction, 960.0f}; }

    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> changes;
};

TEST_F(SliderTest, PressSetsTheValueAndDragFollowsWithoutAThreshold) {
    input.Press(At(0.25f));
    Step();
    EXPECT_NEAR(slider->Value(), 0.25f, 1e-4f);
    input.MoveTo(At(0.26f));  // 4 px: below the drag threshold, still followed
    Step();
    EXPECT_NEAR(slider->Value(), 0.26f, 1e-4f);
    input.MoveTo(At(1.3f));
    Step();
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
    input.Release();
    Step();
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_FLOAT_EQ(changes.back(), 1.0f);
}

TEST_F(SliderTest, FillAndHandleFollowTheValue) {
    slider->SetValue(0.4f);
    EXPECT_EQ(fill->AnchorMax(), (Vector2{0.4f, 1.0f}));
    EXPECT_EQ(handle->AnchorMin(), (Vector2{0.4f, 0.0f}));
    EXPECT_EQ(handle->AnchorMax(), (Vector2{0.4f, 1.0f}));
    Platform::Vector3 corners[4];
    handle->GetWorldCorners(corners);
    EXPECT_NEAR((corners[0].x + corners[3].x) * 0.5f, At(0.4f).x, 1e-3f);
}

TEST_F(SliderTest, GrabbingTheHandleOffCentreDoesNotMakeItJump) {
    slider->SetValue(0.5f);
    Vector2 grab = At(0.5f) + Vector2{15.0f, 0.0f};
    input.Press(grab);
    Step();
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
    input.MoveTo(grab + Vector2{40.0f, 0.0f});
    Step();
    EXPECT_NEAR(slider->Value(), 0.6f, 1e-4f);
    input.Release();
    Step();
}

TEST_F(SliderTest, ValuesAreClampedAndRoundedWithWholeNumbers) {
    slider->minValue = 0.0f;
    slider->maxValue = 10.0f;
    slider->wholeNumbers = true;
    slider->SetValue(3.6f);
    EXPECT_FLOAT_EQ(slider->Value(), 4.0f);
    slider->SetValue(-2.0f);
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
    slider->SetNormalizedValue(0.52f);
    EXPECT_FLOAT_EQ(slider->Value(), 5.0f);
    changes.clear();
    slider->SetValue(5.2f);
    EXPECT_TRUE(changes.empty()) << "no event when the value does not change";
    slider->SetValueWithoutNotify(9.0f);
    EXPECT_TRUE(changes.empty());
    EXPECT_FLOAT_EQ(slider->Value(), 9.0f);
}

TEST_F(SliderTest, RightToLeftReversesThePointer) {
    slider->direction = Platform::SliderDirection::RightToLeft;
    input.Press(At(0.25f));
    Step();
    EXPECT_NEAR(slider->Value(), 0.75f, 1e-4f);
    EXPECT_NEAR(fill->AnchorMin().x, 0.25f, 1e-4f);
    input.Release();
    Step();
}

TEST_F(SliderTest, NotInteractableIgnoresThePointer) {
    slider->SetInteractable(false);
    input.Press(At(0.8f));
    Step();
    input.Release();
    Step();
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
}

}  // namespace
