#include "app/scenes/boss_template.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/core/boss_entry.h"
#include "game/entities/collision_detector.h"
#include "game/entities/enemy.h"
#include "game/entities/enemy_boss.h"
#include "game/entities/enemy_emoji.h"
#include "game/entities/enemy_object.h"
#include "game/entities/enemy_object_boss.h"
#include "game/entities/game_layers.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/world_text.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "support/physics_fixture.h"

namespace App {
namespace {

using Platform::GameObject;

const Platform::Sprite kOgre = Platform::Sprite::Emoji(U'\U0001F479');

// What a face template shows, built on an object of its own.
Platform::SpriteRenderer* BuildPicture(const Platform::Template& faceTemplate,
                                       std::unique_ptr<GameObject>& holder) {
    holder = std::make_unique<GameObject>("Picture");
    faceTemplate(*holder);
    return holder->GetComponent<Platform::SpriteRenderer>();
}

class BossTemplateTest : public Testing::PhysicsTest {
protected:
    Brolt::EnemyBoss& MakeBoss() {
        return Platform::Instantiate<Brolt::EnemyBoss>(BuildEnemyBoss, nullptr, "EnemyBoss");
    }
};

TEST_F(BossTemplateTest, BossIsOneXlBodyWithAnEnemyTriggerAndNoPhysicsBody) {
    Brolt::EnemyBoss& boss = MakeBoss();
    GameObject& root = boss.gameObject();
    EXPECT_TRUE(root.GetComponentsInChildren<Platform::Rigidbody>(true).empty());
    // Nothing in it may pass for a ball: the shooter and projectiles tell them apart by type.
    EXPECT_TRUE(root.GetComponentsInChildren<Brolt::Enemy>(true).empty());
    EXPECT_TRUE(root.GetComponentsInChildren<Brolt::EnemyObject>(true).empty());

    GameObject* body = root.FindChild("XL");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetComponent<Brolt::EnemyObjectBoss>(), boss.xlEnemyObject);
    EXPECT_EQ(boss.xlEnemyObject->enemyType, Brolt::EnemyType::XL);

    GameObject* trigger = body->FindChild("Trigger");
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->GetComponent<Brolt::CollisionDetector>(),
              boss.xlEnemyObject->collisionDetector);
    auto* sphere = trigger->GetComponent<Platform::SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    EXPECT_TRUE(sphere->IsTrigger());
    EXPECT_EQ(sphere->Layer(), Brolt::GameLayers::Enemy);
    EXPECT_FLOAT_EQ(sphere->Radius(), 0.5f);
    EXPECT_EQ(root.GetComponentsInChildren<Platform::Collider>(true).size(), 1u);
}

TEST_F(BossTemplateTest, FaceIsALargeOgreThatFillsTheTrigger) {
    Brolt::EnemyBoss& boss = MakeBoss();
    const std::vector<Brolt::EnemyEmoji*>& faces = boss.xlEnemyObject->emojiList;
    ASSERT_EQ(faces.size(), 1u) << "the boss uses face 0";
    Brolt::EnemyEmoji& face = *faces[0];
    ASSERT_NE(face.emojiDefault, nullptr);
    ASSERT_NE(face.emojiHit, nullptr);
    ASSERT_NE(face.emojiFreeze, nullptr);

    std::unique_ptr<GameObject> holder;
    Platform::SpriteRenderer* picture = BuildPicture(face.emojiDefaultTemplate, holder);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->sprite, kOgre);
    // One unit across at the boss's own scale: 20 units on the field, the trigger's diameter.
    EXPECT_FLOAT_EQ(picture->size.x, 2.0f * boss.xlEnemyObject->collisionDetector->gameObject()
                                                .GetComponent<Platform::SphereCollider>()
                                                ->Radius());
    for (const Platform::Template* other : {&face.emojiHitTemplate, &face.emojiFreezeTemplate}) {
        std::unique_ptr<GameObject> otherHolder;
        Platform::SpriteRenderer* state = BuildPicture(*other, otherHolder);
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->sprite.kind, Platform::SpriteKind::Emoji);
    }
}

TEST_F(BossTemplateTest, TagIsBoldOutlinedWhiteTextAboveTheFaceAndDrawnOverIt) {
    Brolt::EnemyBoss& boss = MakeBoss();
    ASSERT_NE(boss.tagNumberText, nullptr);
    ASSERT_NE(boss.enemyHUDCanvas, nullptr);
    EXPECT_EQ(boss.tagNumberText->gameObject().Parent(), &boss.enemyHUDCanvas->gameObject());
    EXPECT_EQ(boss.tagNumberText->weight, Platform::FontWeight::Bold);
    EXPECT_EQ(boss.tagNumberText->color, Platform::Color::White());
    EXPECT_TRUE(boss.tagNumberText->hasOutline);
    // The share displays exist, as on a ball, but stay off.
    ASSERT_NE(boss.tagNumberImage, nullptr);
    ASSERT_NE(boss.healthSlider, nullptr);
    EXPECT_FALSE(boss.tagNumberImage->gameObject().ActiveSelf());
    EXPECT_FALSE(boss.healthSlider->gameObject().ActiveSelf());

    boss.transform().SetPosition({0.0f, 25.0f, 0.0f});
    boss.Init(Brolt::EnemyType::XL, 0, 50);
    EXPECT_EQ(boss.tagNumberText->text, "50");
    const float tagY = boss.tagNumberText->transform().Position().y;
    EXPECT_GT(tagY, 25.0f + 10.0f) << "over the top of the 20-unit face";
    EXPECT_LT(tagY, 51.0f) << "still inside the view, whose top is at about 52";

    std::unique_ptr<GameObject> holder;
    Platform::SpriteRenderer* picture =
        BuildPicture(boss.xlEnemyObject->emojiList[0]->emojiDefaultTemplate, holder);
    ASSERT_NE(picture, nullptr);
    EXPECT_GT(boss.tagNumberText->sortingOrder, picture->sortingOrder);
}

// The heads-up canvas of the gameplay screen, in reference units of 1080 x 1920.
class BossEntryTemplateTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = &LoadTestScene();
        hud = &scene->CreateGameObject("HUDCanvas");
        Platform::EnsureRectTransform(*hud);
        hud->AddComponent<Platform::Canvas>();
        hud->AddComponent<Platform::CanvasScaler>();
    }
    void TearDown() override {
        Platform::Time::SetTimeScale(1.0f);
        EngineTest::TearDown();
    }

    Platform::Scene* scene = nullptr;
    GameObject* hud = nullptr;
};

TEST_F(BossEntryTemplateTest, BannerShowsBossInBigBoldLettersWithTheOgreInsideTheCanvas) {
    GameObject& banner = Platform::Instantiate(BuildBossEntry, hud, "BossEntry");
    EXPECT_NE(banner.GetComponent<Brolt::BossEntry>(), nullptr);

    const Platform::Text* title = banner.GetComponentInChildren<Platform::Text>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text, "BOSS!");
    EXPECT_GE(static_cast<int>(title->fontWeight), static_cast<int>(Platform::FontWeight::Bold));
    EXPECT_GE(title->fontSize, 120.0f);
    EXPECT_TRUE(title->outline);

    bool hasOgre = false;
    for (Platform::Image* image : banner.GetComponentsInChildren<Platform::Image>()) {
        hasOgre = hasOgre || image->sprite == kOgre;
    }
    EXPECT_TRUE(hasOgre);

    auto* rect = banner.GetComponent<Platform::RectTransform>();
    ASSERT_NE(rect, nullptr);
    const Platform::Vector2 centre = rect->AnchoredPosition();
    const Platform::Vector2 size = rect->SizeDelta();
    EXPECT_LE(std::abs(centre.x) + size.x / 2.0f, 540.0f);
    EXPECT_LE(std::abs(centre.y) + size.y / 2.0f, 960.0f);
}

TEST_F(BossEntryTemplateTest, BannerGoesAfterTwoSecondsEvenWhileTheGameIsPaused) {
    Platform::Time::SetTimeScale(0.0f);
    Platform::Handle<GameObject> banner(Platform::Instantiate(BuildBossEntry, hud, "BossEntry"));
    Step(195);
    EXPECT_TRUE(banner);
    Step(10);
    EXPECT_FALSE(banner);
    EXPECT_EQ(hud->ChildCount(), 0u);
}

}  // namespace
}  // namespace App
