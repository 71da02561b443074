#include "game/entities/enemy_object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/locator.h"
#include "game/entities/ammo.h"
#include "game/entities/collision_detector.h"
#include "game/entities/enemy.h"
#include "game/entities/enemy_emoji.h"
#include "game/entities/power_ups.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "support/engine_fixture.h"

namespace Brolt {
namespace {

constexpr int kFaceCount = 3;
constexpr int kFullTag = 100;
// Frames of the fixture's 0.01 s.
constexpr int kFramesPerSecond = 100;

// One size body with plain state objects (no pictures) under a bare ball, and a projectile
// and a non-projectile whose trigger colliders can be handed to the body's detector.
class EnemyObjectTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Locator::Reset();
        scene = &LoadTestScene();
        Platform::GameObject& ballObject = scene->CreateGameObject("Ball");
        ball = &ballObject.AddComponent<Enemy>();
        Platform::GameObject& bodyObject = ballObject.CreateChild("S");
        body = &bodyObject.AddComponent<EnemyObject>();
        for (int index = 0; index < kFaceCount; ++index) {
            Platform::GameObject& faceObject =
                bodyObject.CreateChild("Face" + std::to_string(index));
            auto& face = faceObject.AddComponent<EnemyEmoji>();
            face.emojiDefault = &faceObject.CreateChild("Default");
            face.emojiHit = &faceObject.CreateChild("Hit");
            face.emojiFreeze = &faceObject.CreateChild("Freeze");
            body->emojiList.push_back(&face);
        }
        detector = &bodyObject.CreateChild("Trigger").AddComponent<CollisionDetector>();
        body->collisionDetector = detector;

        Platform::GameObject& shotObject = scene->CreateGameObject("Ammo");
        shot = &shotObject.AddComponent<Ammo>();
        shot->damage = 7;
        shotTrigger = &shotObject.CreateChild("Trigger").AddComponent<Platform::SphereCollider>();
        Platform::GameObject& otherObject = scene->CreateGameObject("Wall");
        otherTrigger = &otherObject.CreateChild("Trigger").AddComponent<Platform::SphereCollider>();

        powerUps = &scene->CreateGameObject("PowerUps").AddComponent<PowerUps>();
        Locator::powerUps = powerUps;

        Launch(1);
    }
    void TearDown() override {
        Locator::Reset();
        EngineTest::TearDown();
    }

    void Launch(int faceIndex) {
        ball->currentTagNumber = kFullTag;
        body->Init(faceIndex, *ball);
    }

    // "D", "H" or "F" for each state object of the chosen face that is on.
    std::string Shown() const {
        std::string states;
        if (body->activeEmoji->ActiveSelf()) states += "D";
        if (body->activeEmojiHit->ActiveSelf()) states += "H";
        if (body->activeEmojiFreeze->ActiveSelf()) states += "F";
        return states;
    }

    void StepSeconds(float seconds) {
        Step(static_cast<int64_t>(seconds * kFramesPerSecond + 0.5f));
    }

    Platform::Scene* scene = nullptr;
    Enemy* ball = nullptr;
    EnemyObject* body = nullptr;
    CollisionDetector* detector = nullptr;
    Ammo* shot = nullptr;
    Platform::Collider* shotTrigger = nullptr;
    Platform::Collider* otherTrigger = nullptr;
    PowerUps* powerUps = nullptr;
};

TEST_F(EnemyObjectTest, InitShowsOnlyTheDefaultStateOfTheChosenFace) {
    for (EnemyEmoji* face : body->emojiList) {
        for (Platform::GameObject* state :
             {face->emojiDefault, face->emojiHit, face->emojiFreeze}) {
            state->SetActive(true);
        }
    }
    Launch(2);
    const EnemyEmoji& chosen = *body->emojiList[2];
    EXPECT_EQ(body->activeEmoji, chosen.emojiDefault);
    EXPECT_EQ(body->activeEmojiHit, chosen.emojiHit);
    EXPECT_EQ(body->activeEmojiFreeze, chosen.emojiFreeze);
    EXPECT_EQ(body->enemy, ball);
    for (EnemyEmoji* face : body->emojiList) {
        EXPECT_EQ(face->emojiDefault->ActiveSelf(), face == &chosen);
        EXPECT_FALSE(face->emojiHit->ActiveSelf());
        EXPECT_FALSE(face->emojiFreeze->ActiveSelf());
    }
}

TEST_F(EnemyObjectTest, HitFaceLastsOneSecondOfGameTimeAfterTheLastHit) {
    body->TakeDamage(1);
    EXPECT_EQ(Shown(), "H");
    StepSeconds(0.6f);
    body->TakeDamage(1);
    StepSeconds(0.9f);
    EXPECT_EQ(Shown(), "H") << "the second hit restarted the second";
    StepSeconds(0.2f);
    EXPECT_EQ(Shown(), "D");
    EXPECT_EQ(ball->currentTagNumber, kFullTag - 2);
}

TEST_F(EnemyObjectTest, HitFaceRunsOnGameTimeSoSlowMotionStretchesIt) {
    Platform::Time::SetTimeScale(0.5f);
    Step();  // the new scale shapes the next frame
    body->TakeDamage(1);
    StepSeconds(1.5f);
    EXPECT_EQ(Shown(), "H");
    StepSeconds(0.6f);
    EXPECT_EQ(Shown(), "D");
}

TEST_F(EnemyObjectTest, FreezeShowsTheFrozenFaceEveryFrameAndHitsDoNotShowTheHitFace) {
    powerUps->freezeActivated = true;
    Step();
    EXPECT_EQ(Shown(), "F");
    body->TakeDamage(5);
    Step();
    EXPECT_EQ(Shown(), "F");
    EXPECT_EQ(ball->currentTagNumber, kFullTag - 5) << "a frozen ball still takes damage";
    // Anything that shows the default face meanwhile is corrected in the next frame.
    body->activeEmoji->SetActive(true);
    Step();
    EXPECT_EQ(Shown(), "F");

    powerUps->freezeActivated = false;
    Step();
    EXPECT_EQ(Shown(), "D");
}

TEST_F(EnemyObjectTest, FreezeStartingDuringTheHitFaceKeepsOnlyTheFrozenFace) {
    body->TakeDamage(1);
    powerUps->freezeActivated = true;
    Step();
    EXPECT_EQ(Shown(), "F");
    StepSeconds(1.1f);  // the hit face's second ends while frozen
    EXPECT_EQ(Shown(), "F");
    powerUps->freezeActivated = false;
    Step();
    EXPECT_EQ(Shown(), "D");
}

TEST_F(EnemyObjectTest, WithoutPowerUpsTheBallIsNeverFrozen) {
    Locator::powerUps = {};
    body->FreezeEmojiActivate();
    Step();
    EXPECT_EQ(Shown(), "D");
    body->TakeDamage(1);
    EXPECT_EQ(Shown(), "H");
}

TEST_F(EnemyObjectTest, FreezeDeactivateLeavesAFaceThatIsNotFrozenAlone) {
    body->TakeDamage(1);
    body->FreezeEmojiDeactivate();
    EXPECT_EQ(Shown(), "H");
}

TEST_F(EnemyObjectTest, ProjectileContactDealsItsDamageOnceWhateverTheEnableHistory) {
    // Each enable removes the earlier subscription before adding its own.
    body->gameObject().SetActive(false);
    body->gameObject().SetActive(true);
    body->SetEnabled(false);
    body->SetEnabled(true);
    detector->TriggerEnterEvent.Invoke(*shotTrigger);
    EXPECT_EQ(ball->currentTagNumber, kFullTag - 7);
    EXPECT_EQ(Shown(), "H");
}

TEST_F(EnemyObjectTest, OnlyProjectilesDealDamage) {
    detector->TriggerEnterEvent.Invoke(*otherTrigger);
    detector->TriggerExitEvent.Invoke(*shotTrigger);
    EXPECT_EQ(ball->currentTagNumber, kFullTag);
    EXPECT_EQ(Shown(), "D");
}

TEST_F(EnemyObjectTest, SwitchedOffBodyTakesNoContacts) {
    body->gameObject().SetActive(false);
    detector->TriggerEnterEvent.Invoke(*shotTrigger);
    EXPECT_EQ(ball->currentTagNumber, kFullTag);
}

}  // namespace
}  // namespace Brolt
