#include "framework/base/popup_base_class.h"

#include <gtest/gtest.h>

#include "framework/base/popup_test_kit.h"
#include "framework/services/prefs.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/ui_fixture.h"

namespace {

class TestPopup : public Ondel::PopupBaseClass {};

class PopupBaseClassTest : public Testing::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        LoadTestScene();
        // Play is paused: the popup must animate on real time all the same.
        Platform::Time::SetTimeScale(0.0f);
    }

    TestPopup& Open() {
        return Platform::Instantiate<TestPopup>(Testing::BuildTestPopup<TestPopup>, nullptr,
                                                "Popup");
    }
    /// Frames of the fixed 0.01 s for `seconds` of real time.
    void StepReal(float seconds) { Step(static_cast<int64_t>(seconds / kFrameSeconds + 0.5f)); }

    static float Scale(const TestPopup& popup) { return popup.content->transform().LocalScale().x; }
    static float Alpha(const TestPopup& popup) { return popup.imgBG->color.a; }

    Testing::MemoryPrefs prefs;
};

TEST_F(PopupBaseClassTest, ShowsOnRealTimeWhilePlayIsPaused) {
    TestPopup& popup = Open();
    EXPECT_FLOAT_EQ(Scale(popup), 0.0f);
    EXPECT_FLOAT_EQ(Alpha(popup), 0.0f);
    StepReal(0.15f);
    EXPECT_GT(Scale(popup), 0.0f);
    EXPECT_GT(Alpha(popup), 0.0f);
    EXPECT_LT(Alpha(popup), 0.8f) << "the fade takes 0.4 s";
    StepReal(0.2f);
    EXPECT_FLOAT_EQ(Scale(popup), 1.0f) << "the panel's scale takes 0.3 s";
    StepReal(0.1f);
    EXPECT_FLOAT_EQ(Alpha(popup), 0.8f);
    const Platform::Color color = popup.imgBG->color;
    EXPECT_FLOAT_EQ(color.r, 0.1f) << "only the alpha changes";
    EXPECT_FLOAT_EQ(color.b, 0.3f);
}

TEST_F(PopupBaseClassTest, CloseHidesOverTheFadeAndDeactivatesASecondLater) {
    TestPopup& popup = Open();
    StepReal(0.5f);
    popup.ClosePopup();
    StepReal(0.45f);
    EXPECT_FLOAT_EQ(Alpha(popup), 0.0f) << "played backwards over the sequence's 0.4 s";
    EXPECT_FLOAT_EQ(Scale(popup), 0.0f);
    EXPECT_TRUE(popup.gameObject().ActiveSelf()) << "still there until the second is up";
    StepReal(0.6f);
    EXPECT_FALSE(popup.gameObject().ActiveSelf());
    EXPECT_FALSE(popup.gameObject().IsDestroyed()) << "hidden, not destroyed";
}

TEST_F(PopupBaseClassTest, AShowWithinTheSecondAfterACloseDoesNotCancelTheDeactivation) {
    TestPopup& popup = Open();
    StepReal(0.5f);
    popup.ClosePopup();
    StepReal(0.5f);
    popup.ShowPopup();
    popup.PlayShowPopupAnimation();
    StepReal(0.3f);
    EXPECT_TRUE(popup.gameObject().ActiveSelf());
    StepReal(0.3f);
    EXPECT_FALSE(popup.gameObject().ActiveSelf()) << "1 s after the close";
}

TEST_F(PopupBaseClassTest, ShowingAgainAfterAHideReplaysTheSameSequence) {
    TestPopup& popup = Open();
    StepReal(0.5f);
    const Platform::SequenceHandle first = popup.popupSeq;
    popup.ClosePopup();
    StepReal(1.1f);
    ASSERT_FALSE(popup.gameObject().ActiveSelf());

    popup.ShowPopup();
    EXPECT_FLOAT_EQ(Scale(popup), 0.0f) << "the start values are set before every show";
    StepReal(0.5f);
    EXPECT_TRUE(popup.popupSeq == first) << "built once and replayed";
    EXPECT_FLOAT_EQ(Scale(popup), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(popup), 0.8f);
}

TEST_F(PopupBaseClassTest, ReplayingAShowThatStillPlaysCompletesItAtOnce) {
    TestPopup& popup = Open();
    StepReal(0.1f);
    ASSERT_TRUE(popup.popupSeq.IsPlaying());
    popup.PlayShowPopupAnimation();
    EXPECT_FLOAT_EQ(Scale(popup), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(popup), 0.8f);
}

TEST_F(PopupBaseClassTest, EachShownPopupIsDrawnAboveTheOneBefore) {
    Ondel::Prefs::SetCurrentCanvasOrder(5);
    TestPopup& first = Open();
    TestPopup& second = Open();
    EXPECT_EQ(first.gameObject().GetComponent<Platform::Canvas>()->sortingOrder, 5);
    EXPECT_EQ(second.gameObject().GetComponent<Platform::Canvas>()->sortingOrder, 6);
    EXPECT_EQ(Ondel::Prefs::CurrentCanvasOrder(), 7);

    StepReal(0.5f);
    first.ClosePopup();
    StepReal(1.1f);
    first.ShowPopup();
    EXPECT_EQ(first.gameObject().GetComponent<Platform::Canvas>()->sortingOrder, 7)
        << "shown again, it comes to the front";
}

TEST_F(PopupBaseClassTest, RebasingTakesTheHighestCanvasOrderAndNeverGoesBelowZero) {
    Ondel::Prefs::SetCurrentCanvasOrder(40);
    Ondel::MonoParent::GetUpdatedCanvasOrderValue();
    EXPECT_EQ(Ondel::Prefs::CurrentCanvasOrder(), 0) << "no canvas is drawn";

    AddOverlayCanvas(*TheEngine().Scenes().ActiveScene(), "Low", -3);
    Ondel::MonoParent::GetUpdatedCanvasOrderValue();
    EXPECT_EQ(Ondel::Prefs::CurrentCanvasOrder(), 0);
    AddOverlayCanvas(*TheEngine().Scenes().ActiveScene(), "High", 12);
    Ondel::MonoParent::GetUpdatedCanvasOrderValue();
    EXPECT_EQ(Ondel::Prefs::CurrentCanvasOrder(), 12);
    EXPECT_EQ(Ondel::MonoParent::GetUpdatedCanvasOrder(), 12);
    EXPECT_EQ(Ondel::Prefs::CurrentCanvasOrder(), 13);
}

}  // namespace
