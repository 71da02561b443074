#include "app/scenes/tag_badge.h"

#include <gtest/gtest.h>

#include <string>

#include "app/scenes/enemy_kit.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/world_text.h"
#include "support/engine_fixture.h"

namespace App {
namespace {

// A tag as the ball and boss templates build it: the text with its badge on a child.
class TagBadgeTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Platform::Scene& scene = LoadTestScene();
        tagObject = &scene.CreateGameObject("Tag");
        text = &AddBadgedTag(*tagObject, kLineHeight, kTextOrder);
        pill = tagObject->GetComponentInChildren<Platform::SpriteRenderer>();
        ASSERT_NE(pill, nullptr);
    }

    static constexpr float kLineHeight = 0.42f;
    static constexpr int kTextOrder = 12;
    Platform::GameObject* tagObject = nullptr;
    Platform::WorldText* text = nullptr;
    Platform::SpriteRenderer* pill = nullptr;
};

TEST_F(TagBadgeTest, TheBadgeLiesUnderTheTextAndOverTheFace) {
    EXPECT_EQ(pill->sortingOrder, kTextOrder - 1);
    EXPECT_TRUE(text->hasOutline);
    // A child with no scale of its own: it grows with the ball like the text.
    EXPECT_EQ(pill->gameObject().Parent(), tagObject);
    EXPECT_EQ(pill->transform().LocalScale(), Platform::Vector3::One());
}

// Every number the tag shows fits inside its badge, and a longer number gets a wider badge;
// one digit gets a circle (width = height).
TEST_F(TagBadgeTest, TheBadgeFollowsTheNumbersLength) {
    const char* numbers[] = {"7", "42", "350", "1.2K", "12.5M"};
    float previousWidth = 0.0f;
    for (const char* number : numbers) {
        SCOPED_TRACE(number);
        text->text = number;
        Step();
        ASSERT_TRUE(pill->isVisible);
        const float characters = static_cast<float>(std::string(number).size());
        // Bold digits run at about 0.55 line heights each; the badge must cover them.
        EXPECT_GT(pill->size.x, characters * 0.55f * kLineHeight);
        EXPECT_GT(pill->size.y, kLineHeight);
        EXPECT_GE(pill->size.x, pill->size.y - 1e-5f);
        EXPECT_GT(pill->size.x, previousWidth - 1e-5f);
        previousWidth = pill->size.x;
    }
    text->text = std::string("7");
    Step();
    EXPECT_FLOAT_EQ(pill->size.x, pill->size.y);
}

TEST_F(TagBadgeTest, NoNumberNoBadge) {
    text->text = std::string("");
    Step();
    EXPECT_FALSE(pill->isVisible);
    text->text = std::string("5");
    Step();
    EXPECT_TRUE(pill->isVisible);
    text->isVisible = false;
    Step();
    EXPECT_FALSE(pill->isVisible);
}

}  // namespace
}  // namespace App
