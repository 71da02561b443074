/*
 * Runs the tween shortcuts for UI components and checks where the values are midway, at the end,
 * and after a kill or a destroy. The fixture puts an image and a label under a canvas that carries
 * a CanvasGroup; the tests start tweens on these and advance frames with Step. About a hundred
 * frames make one second, so the step counts after a 0.2 to 0.5 second tween run past its end.
 */
#include "platform/ui/ui_tweens.h"

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/ui_fixture.h"

namespace {

using Platform::Color;
using Platform::Ease;
using Platform::Vector2;

class UiTweensTest : public Testing::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        LoadTestScene([this](Platform::Scene& scene) {
            Platform::GameObject& canvas = AddOverlayCanvas(scene, "Canvas").gameObject();
            image = &AddImageRect(canvas, "Image", {}, {100.0f, 100.0f});
            rect = &image->rectTransform();
            group = &canvas.AddComponent<Platform::CanvasGroup>();
            text = &AddRect(canvas, "Label", {}, {100.0f, 40.0f})
                        .gameObject()
                        .AddComponent<Platform::Text>();
        });
    }

    // The scene owns these components; image and rect share one game object, which matters for the
    // kill and destroy tests.
    Platform::Image* image = nullptr;
    Platform::RectTransform* rect = nullptr;
    Platform::CanvasGroup* group = nullptr;
    Platform::Text* text = nullptr;
};

TEST_F(UiTweensTest, AnchorPosMovesBothAxesAndLandsOnTheEnd) {
    Platform::TweenerHandle tween =
        Platform::DOAnchorPos(*rect, {100.0f, -50.0f}, 1.0f).SetEase(Ease::Linear);
    Step(50);
    // Linear easing makes the half-way value plain: 50 of 100 frames give about 50 and -25. The
    // tolerance absorbs a frame or two of drift.
    EXPECT_NEAR(rect->AnchoredPosition().x, 50.0f, 2.0f);
    EXPECT_NEAR(rect->AnchoredPosition().y, -25.0f, 1.0f);
    tween.Complete();
    EXPECT_EQ(rect->AnchoredPosition(), (Vector2{100.0f, -50.0f}));
}

TEST_F(UiTweensTest, SingleAxisTweensLeaveTheOtherAxisToOthers) {
    Platform::DOAnchorPosX(*rect, 200.0f, 0.5f);
    Platform::DOAnchorPosY(*rect, -80.0f, 0.5f);
    Step(10);
    // Writes both axes back while two tweens are running; each must go on to its own end value
    // without resetting the other axis.
    rect->SetAnchoredPosition({rect->AnchoredPosition().x, rect->AnchoredPosition().y});
    Step(60);
    EXPECT_EQ(rect->AnchoredPosition(), (Vector2{200.0f, -80.0f}));
}

TEST_F(UiTweensTest, SizeDeltaTweens) {
    Platform::DOSizeDelta(*rect, {300.0f, 20.0f}, 0.2f);
    Step(30);
    EXPECT_EQ(rect->SizeDelta(), (Vector2{300.0f, 20.0f}));
}

TEST_F(UiTweensTest, FadeChangesAlphaOnlyWhileColorChangesAllFourChannels) {
    image->color = {1.0f, 0.0f, 0.0f, 1.0f};
    Platform::DOFade(*image, 0.0f, 0.5f);
    Step(5);
    // The fade writes alpha alone, so this green must survive to the end. A tween that stored the
    // whole starting colour would put it back to 0.
    image->color.g = 1.0f;  // someone else recolours it meanwhile
    Step(60);
    EXPECT_EQ(image->color, (Color{1.0f, 1.0f, 0.0f, 0.0f}));

    Platform::DOColor(*text, {0.0f, 0.0f, 1.0f, 0.5f}, 0.3f);
    Step(40);
    EXPECT_EQ(text->color, (Color{0.0f, 0.0f, 1.0f, 0.5f}));
    Platform::DOFade(*text, 1.0f, 0.3f);
    Step(40);
    EXPECT_EQ(text->color, (Color{0.0f, 0.0f, 1.0f, 1.0f}));
}

TEST_F(UiTweensTest, CanvasGroupFadeIsAPlainFloat) {
    Platform::DOFade(*group, 0.25f, 0.3f);
    Step(40);
    EXPECT_FLOAT_EQ(group->alpha, 0.25f);
}

TEST_F(UiTweensTest, KillByTargetReachesOnlyThatComponentsTweens) {
    Platform::TweenerHandle move = Platform::DOAnchorPosX(*rect, 100.0f, 1.0f);
    Platform::TweenerHandle fade = Platform::DOFade(*image, 0.0f, 1.0f);
    Step(2);
    // The count returned is the number of tweens stopped. Only the one on rect goes, though image
    // sits on the same game object.
    EXPECT_EQ(Platform::DOKill(*rect), 1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_TRUE(fade.IsActive()) << "the image is its own target, as with the engine's shortcuts";
    EXPECT_EQ(Platform::DOComplete(*image), 1);
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);
}

TEST_F(UiTweensTest, TweenOfADestroyedElementEndsSafely) {
    Platform::TweenerHandle move = Platform::DOAnchorPos(*rect, {100.0f, 0.0f}, 1.0f);
    Platform::TweenerHandle fade = Platform::DOFade(*image, 0.0f, 1.0f);
    Step(5);
    // Takes both targets away while their tweens run. The handles can still be asked afterwards,
    // but rect and image must not be used again.
    Platform::Destroy(rect->gameObject());
    Step(5);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
}

TEST_F(UiTweensTest, PunchAndShakeEndWhereTheyStarted) {
    // A start away from zero tells returning to the start apart from being reset to the origin.
    rect->SetAnchoredPosition({10.0f, 20.0f});
    Platform::DOPunchAnchorPos(*rect, {30.0f, 0.0f}, 0.5f);
    Step(5);
    EXPECT_NE(rect->AnchoredPosition(), (Vector2{10.0f, 20.0f}));
    Step(60);
    EXPECT_EQ(rect->AnchoredPosition(), (Vector2{10.0f, 20.0f}));

    Platform::DOShakeAnchorPos(*rect, 0.5f, 20.0f);
    float farthest = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        // Tracks the largest distance over the whole shake: it must really move, but not beyond
        // the strength of 20, with a little slack for rounding.
        farthest =
            std::max(farthest, (rect->AnchoredPosition() - Vector2{10.0f, 20.0f}).Magnitude());
    }
    EXPECT_GT(farthest, 1.0f);
    EXPECT_LE(farthest, 20.0f + 1e-3f);
    EXPECT_EQ(rect->AnchoredPosition(), (Vector2{10.0f, 20.0f}));
    EXPECT_FLOAT_EQ(rect->transform().LocalPosition().z, 0.0f) << "a UI shake stays in its plane";
}

}  // namespace
