#include "game/core/coin_collected.h"

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/world_text.h"
#include "support/tween_fixture.h"

namespace Brolt {
namespace {

using Platform::Vector3;

// The coin text as the spawner leaves it: placed at (4, 10) with the shooter's scale 2.
class CoinCollectedTest : public Testing::TweenTest {
protected:
    void SetUp() override {
        TweenTest::SetUp();
        Platform::Scene& scene = LoadTestScene();
        object = &scene.CreateGameObject("CoinText");
        text = &object->AddComponent<Platform::WorldText>();
        coin = &object->AddComponent<CoinCollected>();
        coin->collectedText = text;
        Place();
    }

    void Place() {
        object->transform().SetPosition({4.0f, 10.0f, 0.0f});
        object->transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    }

    float Y() const { return object->transform().Position().y; }

    Platform::GameObject* object = nullptr;
    Platform::WorldText* text = nullptr;
    CoinCollected* coin = nullptr;
};

TEST_F(CoinCollectedTest, InitShowsTheTextAtFullAlphaScaledAndLiftedAtOnce) {
    text->color.a = 0.2f;
    coin->Init("$25");
    EXPECT_EQ(text->text, "$25");
    EXPECT_EQ(text->color.a, 1.0f);
    EXPECT_EQ(object->transform().LocalScale(), (Vector3{7.0f, 7.0f, 7.0f}));
    EXPECT_NEAR(Y(), 11.0f, 1e-4f);
    EXPECT_NEAR(object->transform().Position().x, 4.0f, 1e-4f);
}

TEST_F(CoinCollectedTest, OverOneSecondTheTextFadesOutAndRisesTenUnits) {
    coin->Init("$25");
    Step(50);
    EXPECT_GT(text->color.a, 0.0f);
    EXPECT_LT(text->color.a, 1.0f);
    EXPECT_GT(Y(), 11.0f);
    EXPECT_LT(Y(), 21.0f);
    Step(55);
    EXPECT_NEAR(text->color.a, 0.0f, 1e-4f);
    EXPECT_NEAR(Y(), 21.0f, 1e-3f);
    EXPECT_EQ(object->transform().LocalScale(), (Vector3{7.0f, 7.0f, 7.0f}));
}

TEST_F(CoinCollectedTest, TheTextStandsStillWhileTheGameIsPaused) {
    coin->Init("$25");
    Step(10);
    float alpha = text->color.a;
    float y = Y();
    Platform::Time::SetTimeScale(0.0f);
    Step(100);
    EXPECT_EQ(text->color.a, alpha);
    EXPECT_EQ(Y(), y);
}

// A holder can be reused while the last coin text still moves; the new text must follow its
// own tweens only.
TEST_F(CoinCollectedTest, ASecondInitTakesOverFromTheFirst) {
    coin->Init("$1");
    Step(50);
    Place();
    coin->Init("$2");
    EXPECT_EQ(text->color.a, 1.0f);
    Step(105);
    EXPECT_EQ(text->text, "$2");
    EXPECT_NEAR(Y(), 21.0f, 1e-3f);
    EXPECT_NEAR(text->color.a, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace Brolt
