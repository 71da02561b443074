#include "platform/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_tweens.h"
#include "platform/ui/vertical_layout_group.h"
#include "support/ui_fixture.h"

namespace {

using Platform::GameObject;
using Platform::ScrollRect;
using Platform::Vector2;

constexpr float kViewSize = 400.0f;
constexpr float kRowHeight = 100.0f;
constexpr int kRowCount = 20;
// The view runs from y 760 to 1160 on screen; the first row's middle is 50 below its top.
constexpr float kViewTop = 1160.0f;
const Vector2 kFirstRow{540.0f, kViewTop - 50.0f};
const Vector2 kViewMiddle{540.0f, 960.0f};

// A 400 x 400 vertical scroll view in the middle of the screen over 20 rows of 100 that are
// buttons, driven through the scripted input source and the input system.
class ScrollRectTest : public Testing::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        LoadTestScene([this](Platform::Scene& scene) {
            scene.CreateGameObject("EventSystem").AddComponent<Platform::EventSystem>();
            GameObject& canvas = AddOverlayCanvas(scene, "Canvas").gameObject();
            Platform::Image& frame = AddImageRect(canvas, "Scroll", {}, {kViewSize, kViewSize});
            scroll = &frame.gameObject().AddComponent<ScrollRect>();
            scroll->horizontal = false;
            Platform::RectTransform& view = Platform::AddUIChild(frame.gameObject(), "Viewport");
            view.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
            view.SetSizeDelta({0.0f, 0.0f});
            content = &Platform::AddUIChild(view.gameObject(), "Content");
            content->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
            content->SetPivot({0.5f, 1.0f});
            content->SetSizeDelta({0.0f, 0.0f});
            content->gameObject().AddComponent<Platform::VerticalLayoutGroup>();
            content->gameObject().AddComponent<Platform::ContentSizeFitter>().verticalFit =
                Platform::FitMode::PreferredSize;
            for (int i = 0; i < kRowCount; ++i) {
                Platform::RectTransform& row = Platform::AddUIChild(content->gameObject(), "Row");
                row.SetSizeDelta({0.0f, kRowHeight});
                row.gameObject().AddComponent<Platform::Image>();
                row.gameObject().AddComponent<Platform::Button>().onClick.Add(
                    [this, i] { clickedRows.push_back(i); });
            }
            scroll->viewport = &view;
            scroll->content = content;
        });
        Step();
    }

    // Presses at `from`, moves by `step` for `moves` frames, then releases where it is.
    void Drag(Vector2 from, Vector2 step, int moves) {
        input.Press(from);
        Step();
        Vector2 at = from;
        for (int i = 0; i < moves; ++i) {
            at += step;
            input.MoveTo(at);
            Step();
        }
        input.Release(at);
        Step();
    }

    float ContentY() const { return content->AnchoredPosition().y; }

    ScrollRect* scroll = nullptr;
    Platform::RectTransform* content = nullptr;
    std::vector<int> clickedRows;
};

TEST_F(ScrollRectTest, ContentSizeFitterGrowsTheContentWithItsRows) {
    EXPECT_FLOAT_EQ(content->GetRect().height, kRowCount * kRowHeight);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
}

TEST_F(ScrollRectTest, DragPastTheThresholdScrollsAndCancelsTheRowClick) {
    input.Press(kFirstRow);
    Step();
    for (int i = 1; i <= 5; ++i) {
        input.MoveTo(kFirstRow + Vector2{0.0f, 6.0f * static_cast<float>(i)});
        Step();
    }
    // The drag starts at the move that passed 10 px (12 px), and follows the pointer from there.
    EXPECT_FLOAT_EQ(ContentY(), 18.0f);
    input.Release();
    Step(2);
    EXPECT_TRUE(clickedRows.empty());
}

TEST_F(ScrollRectTest, MoveWithinTheThresholdStillClicksTheRow) {
    Drag(kFirstRow, {0.0f, 3.0f}, 3);
    EXPECT_EQ(clickedRows, (std::vector<int>{0}));
    EXPECT_FLOAT_EQ(ContentY(), 0.0f);
}

TEST_F(ScrollRectTest, ElasticPullIsRubberBandedAndSpringsBackWithoutOvershoot) {
    input.Press(kViewMiddle);
    Step();
    for (int i = 1; i <= 10; ++i) {
        input.MoveTo(kViewMiddle + Vector2{0.0f, -20.0f * static_cast<float>(i)});
        Step();
    }
    // Pulled 180 past the top (the drag began 20 below the press).
    EXPECT_NEAR(ContentY(), -ScrollRect::RubberDelta(180.0f, kViewSize), 0.01f);
    EXPECT_GT(ContentY(), -180.0f);

    float pulled = ContentY();
    input.Release();
    for (int frame = 0; frame < 100; ++frame) {
        Step();
        EXPECT_LE(ContentY(), 1e-4f) << "no overshoot past the bound, frame " << frame;
        if (frame == 20) {
            EXPECT_GT(ContentY(), pulled * 0.5f) << "well on its way back";
        }
    }
    EXPECT_NEAR(ContentY(), 0.0f, 0.5f);
}

TEST_F(ScrollRectTest, ClampedContentStopsAtItsBounds) {
    scroll->movementType = Platform::MovementType::Clamped;
    Drag(kViewMiddle, {0.0f, -20.0f}, 10);
    EXPECT_FLOAT_EQ(ContentY(), 0.0f);
}

TEST_F(ScrollRectTest, FlungContentCoastsAndSlowsByTheDecelerationRateOnRealTime) {
    scroll->SetVerticalNormalizedPosition(0.8f);
    Platform::Time::SetTimeScale(0.0f);
    Drag(kViewMiddle, {0.0f, 30.0f}, 8);
    float speed = scroll->velocity.y;
    ASSERT_GT(speed, 1000.0f);
    float released = ContentY();
    Step();
    EXPECT_GT(ContentY(), released) << "it keeps going after the release, time scale 0 or not";
    float before = scroll->velocity.y;
    Step();
    EXPECT_NEAR(scroll->velocity.y / before, std::pow(scroll->decelerationRate, 0.01f), 1e-4f);

    // A new press stops a coasting list at once.
    input.Press(kViewMiddle);
    Step();
    EXPECT_EQ(scroll->velocity, Vector2{});
    input.Release();
    Step();
    Platform::Time::SetTimeScale(1.0f);
}

TEST_F(ScrollRectTest, NormalizedPositionMovesTheContent) {
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(ContentY(), kRowCount * kRowHeight - kViewSize, 0.01f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-4f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(ContentY(), (kRowCount * kRowHeight - kViewSize) * 0.5f, 0.01f);
    Step(5);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.5f, 1e-4f) << "it stays there";
}

TEST_F(ScrollRectTest, ContentMovedByCodeOrByATweenStaysWhereItIsPut) {
    content->SetAnchoredPosition({0.0f, 500.0f});
    Step(5);
    EXPECT_FLOAT_EQ(ContentY(), 500.0f);
    Platform::DOAnchorPos(*content, {0.0f, 900.0f}, 0.2f).SetUpdate(true);
    Step(30);
    EXPECT_FLOAT_EQ(ContentY(), 900.0f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f - 900.0f / 1600.0f, 1e-4f);
}

TEST_F(ScrollRectTest, ContentSmallerThanTheViewCannotScroll) {
    for (size_t i = 2; i < content->gameObject().ChildCount(); ++i) {
        content->gameObject().Child(i).SetActive(false);
    }
    Step();
    Drag(kViewMiddle, {0.0f, 20.0f}, 10);
    Step(100);
    EXPECT_NEAR(ContentY(), 0.0f, 0.5f);
}

struct WheelCase {
    const char* name;
    Vector2 pointer;
    Vector2 notches;
    float sensitivity;
    float contentMove;  // up the screen
};

TEST_F(ScrollRectTest, WheelOverTheViewMovesTheContentBySensitivityPerNotch) {
    const WheelCase cases[] = {
        // Turned towards the player, the list moves up to show what lies below.
        {"towards the player", kViewMiddle, {0.0f, -2.0f}, 30.0f, 60.0f},
        {"away from the player", kViewMiddle, {0.0f, 1.0f}, 30.0f, -30.0f},
        {"default sensitivity", kViewMiddle, {0.0f, -3.0f}, 1.0f, 3.0f},
        {"touchpad fraction", kViewMiddle, {0.0f, -0.5f}, 30.0f, 15.0f},
        // Vertical only: the larger axis is used, the other dropped.
        {"sideways on a vertical view", kViewMiddle, {4.0f, -1.0f}, 10.0f, 40.0f},
        {"mostly down", kViewMiddle, {1.0f, -2.0f}, 10.0f, 20.0f},
        // A row button has no wheel handler, so the wheel goes on up to the view.
        {"over a row", kFirstRow, {0.0f, -1.0f}, 30.0f, 30.0f},
        {"outside the view", {540.0f, 1500.0f}, {0.0f, -2.0f}, 30.0f, 0.0f},
    };
    for (const WheelCase& c : cases) {
        SCOPED_TRACE(c.name);
        scroll->SetVerticalNormalizedPosition(0.5f);
        scroll->scrollSensitivity = c.sensitivity;
        input.MoveTo(c.pointer);
        Step();
        const float before = ContentY();
        input.Scroll(c.notches);
        Step();
        EXPECT_NEAR(ContentY() - before, c.contentMove, 1e-3f);
        Step(5);
        EXPECT_NEAR(ContentY() - before, c.contentMove, 1e-3f) << "no coasting after the wheel";
    }
    EXPECT_TRUE(clickedRows.empty());
}

TEST_F(ScrollRectTest, WheelPastTheTopStopsThereWhenClampedAndSpringsBackWhenElastic) {
    scroll->scrollSensitivity = 50.0f;
    input.MoveTo(kViewMiddle);
    Step();

    scroll->movementType = Platform::MovementType::Clamped;
    input.Scroll({0.0f, 3.0f});
    Step();
    EXPECT_FLOAT_EQ(ContentY(), 0.0f);

    scroll->movementType = Platform::MovementType::Elastic;
    input.Scroll({0.0f, 3.0f});
    Step();
    EXPECT_LT(ContentY(), -100.0f) << "past the top at first";
    Step(100);
    EXPECT_NEAR(ContentY(), 0.0f, 0.5f);
}

TEST(ScrollRectMathTest, RubberDeltaMatchesTheFormula) {
    EXPECT_NEAR(ScrollRect::RubberDelta(100.0f, 400.0f),
                (1.0f - 1.0f / (100.0f * 0.55f / 400.0f + 1.0f)) * 400.0f, 1e-4f);
    EXPECT_NEAR(ScrollRect::RubberDelta(-100.0f, 400.0f), -ScrollRect::RubberDelta(100.0f, 400.0f),
                1e-6f);
    EXPECT_LT(ScrollRect::RubberDelta(10000.0f, 400.0f), 400.0f) << "never past one view";
}

}  // namespace
