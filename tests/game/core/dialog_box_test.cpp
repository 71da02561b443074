#include "game/core/dialog_box.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/main_menu_flow_fixture.h"
#include "support/tween_fixture.h"

namespace Brolt {
namespace {

using Platform::Vector2;
using Platform::Vector3;

class DialogBoxTest : public Testing::TweenTest {
protected:
    void SetUp() override {
        TweenTest::SetUp();
        LoadTestScene([this](Platform::Scene& scene) {
            Platform::GameObject& canvas = scene.CreateGameObject("Canvas");
            canvas.AddComponent<Platform::RectTransform>();
            Platform::GameObject& object = Platform::AddUIChild(canvas, "Box").gameObject();
            Testing::BuildBareDialogBox(object);
            box = object.GetComponent<DialogBox>();
        });
    }

    float Scale() const { return box->transform().LocalScale().x; }

    DialogBox* box = nullptr;
};

struct SideCase {
    bool isLeft;
    float x;
};

TEST_F(DialogBoxTest, InitPlacesSizesAndMirrorsByItsSide) {
    const SideCase cases[] = {{true, -270.0f}, {false, 270.0f}, {true, -270.0f}};
    for (const SideCase& c : cases) {
        box->Init(c.x, -450.0f, 640.0f, 230.0f, c.isLeft, 310.0f);
        EXPECT_EQ(box->rectTransform->AnchoredPosition(), Vector2(c.x, -450.0f));
        EXPECT_EQ(box->rectTransform->SizeDelta(), Vector2(640.0f, 230.0f));
        EXPECT_FLOAT_EQ(box->previousDialogBoxHeight, 310.0f);
        // A mirrored box turns its right edge to the left: a point on its +x side lands at -x.
        const Vector3 rightEdge = box->transform().LocalRotation().Rotate({1.0f, 0.0f, 0.0f});
        EXPECT_NEAR(rightEdge.x, c.isLeft ? 1.0f : -1.0f, 1e-5f) << "isLeft " << c.isLeft;
        EXPECT_NEAR(rightEdge.y, 0.0f, 1e-5f);
        EXPECT_EQ(box->image->color, c.isLeft ? Platform::Color::White() : box->rightDialogBoxColor)
            << "isLeft " << c.isLeft;
    }
}

TEST_F(DialogBoxTest, InitPopsTheBoxAndSettlesAtFullSizeOnRealTime) {
    // Slow motion and even a pause do not hold the pop back.
    for (float timeScale : {1.0f, 0.5f, 0.0f}) {
        Platform::Time::SetTimeScale(timeScale);
        box->Init(-270.0f, -450.0f, 500.0f, 200.0f, true, 200.0f);
        float largest = 0.0f;
        for (int frame = 0; frame < 40; ++frame) {
            Step();
            largest = std::max(largest, Scale());
        }
        EXPECT_NEAR(largest, 1.5f, 0.05f) << "time scale " << timeScale;
        Step(2);
        EXPECT_FLOAT_EQ(Scale(), 1.0f) << "time scale " << timeScale;
    }
}

TEST_F(DialogBoxTest, ReusedMidPunchKeepsItsSize) {
    box->Init(-270.0f, -450.0f, 500.0f, 200.0f, true, 200.0f);
    Step(10);
    ASSERT_GT(Scale(), 1.2f);
    box->Init(270.0f, -450.0f, 500.0f, 200.0f, false, 200.0f);
    Step(60);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(DialogBoxTest, MoveUpRaisesOnlyTheHeight) {
    box->Init(270.0f, -450.0f, 500.0f, 200.0f, false, 200.0f);
    box->MoveUp(175.0f);
    box->MoveUp(250.5f);
    EXPECT_EQ(box->rectTransform->AnchoredPosition(), Vector2(270.0f, -24.5f));
}

}  // namespace
}  // namespace Brolt
