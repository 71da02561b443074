/*
 * Drives a pointer over a row of ten half-star images and checks the rating that reaches the
 * popup, the star count and the pictures shown. The fixture builds the popup, the row and a
 * caption that overlaps part of it, then Play feeds the pointer one scripted frame at a time.
 * Image N stands for (N + 1) / 2 stars, and the tests cover taps, drags, the covered images and
 * points off the row.
 */
#include "framework/screens/select_rating_stars.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "framework/base/popup_test_kit.h"
#include "framework/screens/rate_us_popup.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/sprite.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/ui_fixture.h"

namespace {

using Ondel::SelectRatingStars;
using Platform::PointerFrame;
using Platform::Vector2;

// Two images make one star, so ten give a top rating of 5.
constexpr int kImages = 10;
constexpr float kImageWidth = 80.0f;
constexpr float kRowY = 300.0f;

// A rating popup whose row holds ten half-star areas side by side, each named "img-star-N" and
// holding its picture, as the template lays them out; the pointer driven frame by frame.
class SelectRatingStarsTest : public Testing::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        LoadTestScene([this](Platform::Scene& scene) {
            events = &scene.CreateGameObject("EventSystem").AddComponent<Platform::EventSystem>();
            Platform::GameObject& canvas = AddOverlayCanvas(scene, "Canvas").gameObject();
            popup = &canvas.AddComponent<Ondel::RateUsPopup>();
            Platform::GameObject& row =
                AddRect(canvas, "ratingStars", {0.0f, kRowY}, {kImages * kImageWidth, 100.0f})
                    .gameObject();
            stars = &row.AddComponent<SelectRatingStars>();
            stars->reviewAppScreen = popup;
            stars->rateStar = Platform::Sprite::Emoji(U'\u2B50', "rateStar");
            stars->emptyStar = Platform::Sprite::Circle("emptyStar");
            for (int index = 0; index < kImages; ++index) {
                Platform::Image& area = AddImageRect(row, "img-star-" + std::to_string(index),
                                                     {XOf(index), 0.0f}, {kImageWidth, 100.0f});
                // The area is invisible and serves to catch the pointer. The picture inside it is
                // taken out of raycasting below, so a hit lands on the area that carries the
                // numbered name.
                area.color.a = 0.0f;
                Platform::Image& picture =
                    AddImageRect(area.gameObject(), "star", {}, {kImageWidth, 100.0f});
                picture.raycastTarget = false;
                picture.sprite = stars->emptyStar;
                // Added in index order, which Shown relies on to read left to right.
                stars->allStars.emplace_back(&picture);
            }
            // A caption in the row over the first two images, drawn above them and catching the
            // pointer.
            Platform::Image& caption = AddImageRect(
                row, "caption", {XOf(0) + kImageWidth / 2.0f, 0.0f}, {2.0f * kImageWidth, 40.0f});
            caption.color.a = 0.0f;
        });
        DrivePointerByFrames(*events);
    }

    // Across the row from the left, relative to the canvas centre.
    static float XOf(int index) {
        // Centres the row on zero: index 0 gives (0 - 4.5) * 80 = -360 and index 9 gives 360.
        return (static_cast<float>(index) - (kImages - 1) / 2.0f) * kImageWidth;
    }
    // The caption is 40 high, so it reaches 20 above and below the row's centre line, while the
    // images reach 50. An offset of -30 therefore lands on the image but clear of the caption, and
    // an offset of 0 on image 0 or 1 lands on the caption.
    static Vector2 OnImage(int index, float yOffset = 0.0f) {
        return ScreenAt({XOf(index), kRowY + yOffset});
    }

    void Play(std::initializer_list<PointerFrame> script) {
        // Queues one entry per frame and then steps one frame more than the script holds, so the
        // last entry is behind us when the test checks. A press without an Up stays down into the
        // next Play.
        for (const PointerFrame& frame : script) QueueFrame(frame);
        Step(static_cast<int64_t>(script.size()) + 1);
    }

    // "+" for a filled image, "-" for an empty one, left to right.
    std::string Shown() const {
        std::string shown;
        for (const auto& star : stars->allStars) {
            // Any sprite other than rateStar reads as empty.
            shown.push_back(star->sprite == stars->rateStar ? '+' : '-');
        }
        return shown;
    }

    // Set while the scene loads and pointing at components that live in it, so they are not
    // deleted here.
    Platform::EventSystem* events = nullptr;
    Ondel::RateUsPopup* popup = nullptr;
    SelectRatingStars* stars = nullptr;
};

TEST_F(SelectRatingStarsTest, TappingAnImageFillsUpToItAndRatesHalfAStarEach) {
    struct Case {
        int image;
        float rating;
        const char* shown;
    };
    // The cases share one popup with no reset between them. Going from image 9 to image 0
    // therefore also checks that nine images are emptied again: 5.0 falls to 0.5.
    for (const Case& c : {Case{3, 2.0f, "++++------"}, Case{9, 5.0f, "++++++++++"},
                          Case{0, 0.5f, "+---------"}, Case{6, 3.5f, "+++++++---"}}) {
        SCOPED_TRACE(c.image);
        Play({Down(OnImage(c.image, -30.0f)), Up(OnImage(c.image, -30.0f))});
        EXPECT_FLOAT_EQ(popup->currentRating, c.rating);
        EXPECT_EQ(stars->starsInt, c.image + 1);
        EXPECT_EQ(Shown(), c.shown);
    }
}

TEST_F(SelectRatingStarsTest, ADragFollowsThePointerBothWays) {
    // No Up follows, so the three Play calls after this continue the same drag.
    Play({Down(OnImage(1, -30.0f))});
    EXPECT_FLOAT_EQ(popup->currentRating, 1.0f) << "the press alone rates";
    Play({Held(OnImage(4, -30.0f)), Held(OnImage(7, -30.0f))});
    EXPECT_FLOAT_EQ(popup->currentRating, 4.0f);
    EXPECT_EQ(Shown(), "++++++++--");
    Play({Held(OnImage(2, -30.0f))});
    EXPECT_FLOAT_EQ(popup->currentRating, 1.5f) << "back left empties what is past the pointer";
    EXPECT_EQ(Shown(), "+++-------");
    // Off the row the last rating stays; it is no star.
    Play({Held(ScreenAt({0.0f, -500.0f})), Up(ScreenAt({0.0f, -500.0f}))});
    EXPECT_FLOAT_EQ(popup->currentRating, 1.5f);
    EXPECT_EQ(Shown(), "+++-------");
}

TEST_F(SelectRatingStarsTest, AnElementDrawnOverAStarStillLetsTheStarBelowBePicked) {
    // With no offset the point falls inside the caption that covers images 0 and 1. Image 1 must
    // still be found below it, giving (1 + 1) / 2 = 1.0.
    Play({Down(OnImage(1)), Up(OnImage(1))});
    EXPECT_FLOAT_EQ(popup->currentRating, 1.0f);
    EXPECT_EQ(Shown(), "++--------");
}

TEST_F(SelectRatingStarsTest, APointOnNoStarChangesNothing) {
    // Sets 3.0 first, so that a wrong reset to zero or a jump to another image would show.
    Play({Down(OnImage(5, -30.0f)), Up(OnImage(5, -30.0f))});
    // Calls the selection directly, without the pointer, to test the miss by itself.
    stars->SelectStarAt(ScreenAt({0.0f, -500.0f}));
    EXPECT_FLOAT_EQ(popup->currentRating, 3.0f);
    EXPECT_EQ(Shown(), "++++++----");
}

}  // namespace
