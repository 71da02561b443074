#include "app/scenes/enemy_template.h"

#include <gtest/gtest.h>

#include "game/core/locator.h"
#include "game/entities/bounce_behaviour.h"
#include "game/entities/collision_detector.h"
#include "game/entities/custom_gravity.h"
#include "game/entities/enemy.h"
#include "game/entities/enemy_emoji.h"
#include "game/entities/enemy_object.h"
#include "game/entities/game_layers.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/world_text.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "support/engine_fixture.h"

namespace App {
namespace {

using Brolt::Enemy;
using Brolt::EnemyObject;
using Brolt::EnemyType;

constexpr char32_t kDizzy = U'\U0001F635';
constexpr char32_t kCold = U'\U0001F976';

class EnemyTemplateTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Brolt::Locator::Reset();
        LoadTestScene();
        root = &Platform::Instantiate(BuildEnemy, nullptr, "Ball");
        enemy = root->GetComponent<Enemy>();
        ASSERT_NE(enemy, nullptr);
    }
    void TearDown() override {
        Brolt::Locator::Reset();
        EngineTest::TearDown();
    }

    // The picture a state object shows: the sprite its template built under it.
    static Platform::Sprite PictureOf(const Platform::GameObject* state) {
        if (state == nullptr || state->ChildCount() != 1) return {};
        const auto* renderer = state->Child(0).GetComponent<Platform::SpriteRenderer>();
        return renderer != nullptr ? renderer->sprite : Platform::Sprite{};
    }

    Platform::GameObject* root = nullptr;
    Enemy* enemy = nullptr;
};

TEST_F(EnemyTemplateTest, RootIsOneSolidBallOnTheEnemyLayer) {
    EXPECT_EQ(root->Name(), EnemyParts::kRoot);
    auto* body = root->GetComponent<Platform::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(enemy->rb, body);
    EXPECT_FLOAT_EQ(body->Mass(), 1.0f);
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_FALSE(body->FreezeRotation());

    auto* collider = root->GetComponent<Platform::SphereCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_FLOAT_EQ(collider->Radius(), 0.5f) << "half the ball's scale";
    EXPECT_FALSE(collider->IsTrigger());
    EXPECT_EQ(collider->Layer(), Brolt::GameLayers::Enemy);
    EXPECT_FLOAT_EQ(collider->Friction(), 0.0f);
    EXPECT_FLOAT_EQ(collider->Bounciness(), 0.0f);
    EXPECT_EQ(root->GetComponentsInChildren<Platform::Collider>(true).size(), 5u)
        << "the solid ball and one trigger per body";

    auto* bounce = root->GetComponent<Brolt::BounceBehaviour>();
    ASSERT_NE(bounce, nullptr);
    EXPECT_EQ(bounce->enemy, enemy);
    EXPECT_EQ(bounce->rb, body);
    EXPECT_NE(root->GetComponent<Brolt::CustomGravity>(), nullptr);
}

struct BodyRow {
    const char* name;
    EnemyObject* Enemy::*field;
    EnemyType type;
    size_t faceCount;
};

const BodyRow kBodies[] = {
    {EnemyParts::kXL, &Enemy::xlEnemyObject, EnemyType::XL, 1},
    {EnemyParts::kL, &Enemy::lEnemyObject, EnemyType::L, 2},
    {EnemyParts::kM, &Enemy::mEnemyObject, EnemyType::M, 3},
    {EnemyParts::kS, &Enemy::sEnemyObject, EnemyType::S, 5},
};

TEST_F(EnemyTemplateTest, EachBodyHasItsFacesAndAProjectileTrigger) {
    for (const BodyRow& row : kBodies) {
        SCOPED_TRACE(row.name);
        EnemyObject* body = enemy->*row.field;
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->gameObject().Name(), row.name);
        EXPECT_EQ(body->gameObject().Parent(), root);
        EXPECT_EQ(body->enemyType, row.type);
        ASSERT_EQ(body->emojiList.size(), row.faceCount) << "reaches the face index its types use";
        for (const Brolt::EnemyEmoji* face : body->emojiList) {
            EXPECT_EQ(PictureOf(face->emojiHit), Platform::Sprite::Emoji(kDizzy));
            EXPECT_EQ(PictureOf(face->emojiFreeze), Platform::Sprite::Emoji(kCold));
            EXPECT_EQ(PictureOf(face->emojiDefault).kind, Platform::SpriteKind::Emoji);
        }

        ASSERT_NE(body->collisionDetector, nullptr);
        Platform::GameObject& trigger = body->collisionDetector->gameObject();
        EXPECT_EQ(trigger.Name(), EnemyParts::kTrigger);
        EXPECT_EQ(trigger.Parent(), &body->gameObject())
            << "a projectile finds the body as its parent";
        auto* volume = trigger.GetComponent<Platform::SphereCollider>();
        ASSERT_NE(volume, nullptr);
        EXPECT_TRUE(volume->IsTrigger());
        EXPECT_FLOAT_EQ(volume->Radius(), 0.5f);
        EXPECT_EQ(volume->Layer(), Brolt::GameLayers::Enemy);
    }
}

struct FaceRow {
    const char* name;
    EnemyType type;
    char32_t face;
};

TEST_F(EnemyTemplateTest, EveryBallTypeShowsItsOwnFace) {
    const FaceRow faces[] = {
        {"XL devil", EnemyType::XL, U'\U0001F608'},
        {"L angry", EnemyType::L, U'\U0001F620'},
        {"M huffing", EnemyType::M, U'\U0001F624'},
        {"S grumpy", EnemyType::S, U'\U0001F612'},
        {"PowerUp star-struck", EnemyType::PowerUp, U'\U0001F929'},
    };
    for (const FaceRow& row : faces) {
        SCOPED_TRACE(row.name);
        root->SetActive(false);
        root->SetActive(true);
        enemy->InitSpawn(row.type, 0, 10, {});
        int shownBodies = 0;
        for (const BodyRow& body : kBodies) {
            EnemyObject* candidate = enemy->*body.field;
            if (!candidate->gameObject().ActiveSelf()) continue;
            ++shownBodies;
            EXPECT_EQ(PictureOf(candidate->activeEmoji), Platform::Sprite::Emoji(row.face));
            EXPECT_TRUE(candidate->activeEmoji->ActiveSelf());
        }
        EXPECT_EQ(shownBodies, 1);
    }
}

TEST_F(EnemyTemplateTest, TagIsBoldWhiteOutlinedTextOnTheFace) {
    ASSERT_NE(enemy->enemyHUDCanvas, nullptr);
    ASSERT_NE(enemy->tagNumberText, nullptr);
    Platform::GameObject& hud = enemy->enemyHUDCanvas->gameObject();
    EXPECT_EQ(hud.Parent(), root);
    EXPECT_EQ(&enemy->tagNumberText->gameObject(), &hud);
    EXPECT_GE(enemy->enemyHUDCanvas->LocalPosition().y, 0.0f);
    EXPECT_LT(enemy->enemyHUDCanvas->LocalPosition().y, 0.5f) << "still on the face";
    EXPECT_GE(enemy->tagNumberText->lineHeight, 0.4f) << "readable on the smallest ball";
    EXPECT_EQ(enemy->tagNumberText->weight, Platform::FontWeight::Bold);
    EXPECT_EQ(enemy->tagNumberText->color, Platform::Color::White());
    EXPECT_TRUE(enemy->tagNumberText->hasOutline);

    const Platform::GameObject* state = enemy->sEnemyObject->emojiList[0]->emojiDefault;
    ASSERT_EQ(state->ChildCount(), 1u);
    const auto* face = state->Child(0).GetComponent<Platform::SpriteRenderer>();
    ASSERT_NE(face, nullptr);
    EXPECT_GT(enemy->tagNumberText->sortingOrder, face->sortingOrder) << "drawn over the face";
}

TEST_F(EnemyTemplateTest, ShareDisplaysSitOnAWorldCanvasAndStayOff) {
    ASSERT_NE(enemy->tagNumberImage, nullptr);
    ASSERT_NE(enemy->healthSlider, nullptr);
    EXPECT_EQ(enemy->tagNumberImage->type, Platform::ImageType::Filled);
    for (Platform::Behaviour* display : {static_cast<Platform::Behaviour*>(enemy->tagNumberImage),
                                         static_cast<Platform::Behaviour*>(enemy->healthSlider)}) {
        Platform::GameObject* canvasObject = display->gameObject().Parent();
        ASSERT_NE(canvasObject, nullptr);
        auto* canvas = canvasObject->GetComponent<Platform::Canvas>();
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(canvas->renderMode, Platform::RenderMode::WorldSpace);
        EXPECT_EQ(canvasObject->Parent(), &enemy->enemyHUDCanvas->gameObject());
        EXPECT_FALSE(display->gameObject().ActiveSelf());
    }
    enemy->InitSpawn(EnemyType::L, 0, 10, {});
    EXPECT_FALSE(enemy->tagNumberImage->gameObject().ActiveSelf());
    EXPECT_FALSE(enemy->healthSlider->gameObject().ActiveSelf());
}

}  // namespace
}  // namespace App
