#include "game/core/background_animation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/core/dialog_box.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/screen.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/main_menu_flow_fixture.h"
#include "support/tween_fixture.h"

namespace Brolt {
namespace {

// A tick is 2 s of 0.01 s frames plus one: each wait counts from the end of the frame it began in.
constexpr int kFramesPerBox = 201;
constexpr float kEntryY = -450.0f;

struct BoxLook {
    float x;
    float width;
    float height;
    bool operator==(const BoxLook&) const = default;
};

class BackgroundAnimationTest : public Testing::TweenTest {
protected:
    void SetUp() override {
        TweenTest::SetUp();
        Platform::Random::InitState(11);
        LoadTestScene([this](Platform::Scene& scene) {
            Platform::GameObject& canvas = scene.CreateGameObject("SpeechBoxes");
            canvas.AddComponent<Platform::RectTransform>();
            animation = &canvas.AddComponent<BackgroundAnimation>();
            animation->dialogBoxTemplate = Testing::BuildBareDialogBox;
        });
    }

    static float Y(const DialogBox* box) { return box->rectTransform->AnchoredPosition().y; }

    /// The box that entered at the latest tick.
    DialogBox* Newest() const {
        DialogBox* found = nullptr;
        for (DialogBox* box : animation->GetActiveObjectsList()) {
            if (Y(box) == kEntryY) {
                EXPECT_EQ(found, nullptr) << "two boxes at the entry height";
                found = box;
            }
        }
        return found;
    }

    BoxLook LookOf(const DialogBox* box) const {
        const Platform::Vector2 size = box->rectTransform->SizeDelta();
        return {box->rectTransform->AnchoredPosition().x, size.x, size.y};
    }

    /// Starts the animation and steps `boxes` ticks, noting each new box as it enters.
    std::vector<BoxLook> Run(int boxes) {
        std::vector<BoxLook> looks;
        animation->StartBackgroundAnimation();
        for (int i = 0; i < boxes; ++i) {
            if (i > 0) Step(kFramesPerBox);
            DialogBox* entered = Newest();
            if (entered == nullptr) {
                ADD_FAILURE() << "no box entered at tick " << i;
                break;
            }
            looks.push_back(LookOf(entered));
        }
        return looks;
    }

    BackgroundAnimation* animation = nullptr;
};

TEST_F(BackgroundAnimationTest, BoxesEnterAtTheScreenSideTheirDrawPicksWithTheirSizeRule) {
    const float half = static_cast<float>(Platform::Screen::Width() / 2);
    int left = 0;
    int right = 0;
    int tall = 0;
    for (int tick = 0; tick < 40; ++tick) {
        if (tick == 0) {
            animation->StartBackgroundAnimation();
        } else {
            Step(kFramesPerBox);
        }
        DialogBox* box = Newest();
        ASSERT_NE(box, nullptr) << "tick " << tick;
        const BoxLook look = LookOf(box);
        ASSERT_TRUE(look.x == -half || look.x == half) << look.x;
        const bool isLeft = look.x < 0.0f;
        (isLeft ? left : right) += 1;
        EXPECT_EQ(box->image->color, isLeft ? Platform::Color::White() : box->rightDialogBoxColor);
        EXPECT_GE(look.width, 400.0f);
        EXPECT_LE(look.width, 800.0f);
        if (look.width < 700.0f) {
            EXPECT_EQ(look.height, 200.0f) << "width " << look.width;
        } else {
            ++tall;
            EXPECT_GE(look.height, 200.0f);
            EXPECT_LE(look.height, 400.0f);
        }
    }
    EXPECT_GT(left, 0);
    EXPECT_GT(right, 0);
    EXPECT_GT(tall, 0);
}

TEST_F(BackgroundAnimationTest,
       EachTickRaisesTheBoxesByHalfTheNewAndHalfThePreviousHeightLessFifty) {
    animation->StartBackgroundAnimation();
    DialogBox* first = Newest();
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->previousDialogBoxHeight, 200.0f) << "the first box follows p = 200";
    Step(kFramesPerBox - 1);
    EXPECT_FLOAT_EQ(Y(first), kEntryY) << "nothing moves between ticks";

    Step();
    DialogBox* second = Newest();
    ASSERT_NE(second, nullptr);
    const float firstHeight = first->rectTransform->SizeDelta().y;
    const float secondHeight = second->rectTransform->SizeDelta().y;
    EXPECT_FLOAT_EQ(second->previousDialogBoxHeight, firstHeight);
    EXPECT_FLOAT_EQ(Y(first), kEntryY + secondHeight * 0.5f + firstHeight * 0.5f - 50.0f);

    Step(kFramesPerBox);
    DialogBox* third = Newest();
    ASSERT_NE(third, nullptr);
    const float rise = third->rectTransform->SizeDelta().y * 0.5f + secondHeight * 0.5f - 50.0f;
    EXPECT_FLOAT_EQ(Y(second), kEntryY + rise);
    EXPECT_FLOAT_EQ(Y(first), kEntryY + secondHeight * 0.5f + firstHeight * 0.5f - 50.0f + rise);
}

TEST_F(BackgroundAnimationTest, BoxAboveTwelveHundredGoesBackToThePoolAtTheNextTick) {
    animation->StartBackgroundAnimation();
    Step(kFramesPerBox);
    std::vector<DialogBox*> boxes = animation->GetActiveObjectsList();
    ASSERT_EQ(boxes.size(), 2u);
    DialogBox* atLimit = boxes[0];
    DialogBox* pastLimit = boxes[1];
    atLimit->rectTransform->SetAnchoredPositionY(1200.0f);
    pastLimit->rectTransform->SetAnchoredPositionY(1200.5f);

    Step(kFramesPerBox);
    EXPECT_GT(Y(atLimit), 1200.0f) << "at the limit it still rises";
    // Recycled: switched off, and as the first free box it is the one that enters now.
    EXPECT_EQ(Newest(), pastLimit);
    EXPECT_EQ(animation->GetActiveObjectsList().size(), 2u);
}

TEST_F(BackgroundAnimationTest, LongRunKeepsRecyclingTheSamePool) {
    animation->StartBackgroundAnimation();
    for (int tick = 0; tick < 150; ++tick) {
        Step(kFramesPerBox);
        for (DialogBox* box : animation->GetActiveObjectsList()) {
            // Past 1200 a box lives one more tick at most, and a tick raises it 350 at most.
            EXPECT_LE(Y(box), 1200.0f + 350.0f);
        }
    }
    // 150 boxes went by; only as many as fit on the way up at once were ever made.
    EXPECT_LE(animation->pool.size(), 13u);
}

TEST_F(BackgroundAnimationTest, StopSwitchesEveryBoxOffAndEndsTheBoxes) {
    animation->StartBackgroundAnimation();
    Step(3 * kFramesPerBox);
    ASSERT_EQ(animation->GetActiveObjectsList().size(), 4u);
    animation->StopBackgroundAnimation();
    EXPECT_TRUE(animation->GetActiveObjectsList().empty());
    Step(3 * kFramesPerBox);
    EXPECT_TRUE(animation->GetActiveObjectsList().empty());
}

TEST_F(BackgroundAnimationTest, StartingAgainReplacesTheRunningAnimation) {
    animation->StartBackgroundAnimation();
    animation->StartBackgroundAnimation();
    ASSERT_EQ(animation->GetActiveObjectsList().size(), 2u);
    Step(kFramesPerBox);
    EXPECT_EQ(animation->GetActiveObjectsList().size(), 3u) << "one box per tick, not two";
}

TEST_F(BackgroundAnimationTest, BoxesComeOnGameTime) {
    animation->StartBackgroundAnimation();
    Platform::Time::SetTimeScale(0.0f);
    Step(5 * kFramesPerBox);
    EXPECT_EQ(animation->GetActiveObjectsList().size(), 1u);
    Platform::Time::SetTimeScale(0.5f);
    Step(2 * kFramesPerBox);
    EXPECT_EQ(animation->GetActiveObjectsList().size(), 2u);
}

TEST_F(BackgroundAnimationTest, SameSeedGivesTheSameBoxes) {
    Platform::Random::InitState(42);
    const std::vector<BoxLook> first = Run(6);
    animation->StopBackgroundAnimation();
    Platform::Random::InitState(42);
    const std::vector<BoxLook> second = Run(6);
    ASSERT_EQ(first.size(), 6u);
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace Brolt
