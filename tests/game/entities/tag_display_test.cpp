#include "game/entities/tag_display.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/world_text.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "support/engine_fixture.h"

namespace Brolt {
namespace {

// A tag with its text, share bar and slider, the parts a ball and the boss carry.
class TagDisplayTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Platform::Scene& scene = LoadTestScene();
        body = &scene.CreateGameObject("Body");
        Platform::GameObject& tag = body->CreateChild("Tag");
        text = &tag.AddComponent<Platform::WorldText>();
        bar = &tag.CreateChild("Bar").AddComponent<Platform::Image>();
        slider = &tag.CreateChild("Slider").AddComponent<Platform::Slider>();
    }

    Platform::GameObject* body = nullptr;
    Platform::WorldText* text = nullptr;
    Platform::Image* bar = nullptr;
    Platform::Slider* slider = nullptr;
};

struct TagCase {
    int tagNum;
    int fullTag;
    const char* shown;
    float share;
};

TEST_F(TagDisplayTest, ShowsTheNumberShortenedAndItsShareOfTheFullTag) {
    const TagCase cases[] = {
        {40, 40, "40", 1.0f},
        {10, 40, "10", 0.25f},
        {1500, 3000, "1.5K", 0.5f},
        // A ball launched with no tag: an empty share, not NaN.
        {5, 0, "5", 0.0f},
    };
    for (const TagCase& each : cases) {
        ShowTagNumber(text, bar, slider, each.tagNum, each.fullTag);
        EXPECT_EQ(text->text, each.shown) << each.tagNum << " of " << each.fullTag;
        EXPECT_FLOAT_EQ(bar->FillAmount(), each.share) << each.tagNum << " of " << each.fullTag;
        EXPECT_FLOAT_EQ(slider->Value(), each.share) << each.tagNum << " of " << each.fullTag;
    }
}

TEST_F(TagDisplayTest, MissingPartsAreSkipped) {
    ShowTagNumber(text, nullptr, nullptr, 7, 14);
    EXPECT_EQ(text->text, "7");
    ShowTagNumber(nullptr, bar, nullptr, 7, 14);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.5f);
    KeepTagUpright(nullptr);
}

TEST_F(TagDisplayTest, KeepsTheTagUprightUnderASpinningBody) {
    body->transform().SetRotation(Platform::Quaternion::Euler(0.0f, 0.0f, 75.0f));
    Platform::Transform& tag = text->transform();
    ASSERT_NE(tag.Rotation(), Platform::Quaternion::Identity());
    KeepTagUpright(&tag);
    const Platform::Quaternion upright = tag.Rotation();
    EXPECT_NEAR(upright.x, 0.0f, 1e-6f);
    EXPECT_NEAR(upright.y, 0.0f, 1e-6f);
    EXPECT_NEAR(upright.z, 0.0f, 1e-6f);
    EXPECT_NEAR(std::abs(upright.w), 1.0f, 1e-6f);
}

}  // namespace
}  // namespace Brolt
