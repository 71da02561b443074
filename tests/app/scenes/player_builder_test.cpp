/*
 * Builds the shooter and its ammo spawner into a bare scene with a real physics world, then checks
 * the wiring, the hand's animation clips, collisions and the projectile pool. SetUp does the
 * building but steps no frame, so each test decides when the scene starts running. The collision
 * tests create their own ball or ceiling through Instantiate and let physics report the contact.
 * Layers, time and the locator are shared state, set up or reset around each test.
 */
#include "app/scenes/player_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "game/core/locator.h"
#include "game/core/main.h"
#include "game/core/time_handler.h"
#include "game/entities/ammo.h"
#include "game/entities/ammo_spawner.h"
#include "game/entities/ceiling.h"
#include "game/entities/collision_detector.h"
#include "game/entities/enemy.h"
#include "game/entities/game_layers.h"
#include "game/entities/normal_player.h"
#include "game/entities/player_weapon_normal.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/store/player_prefs.h"
#include "platform/store/preference_store.h"
#include "platform/ui/image.h"
#include "support/tween_fixture.h"

namespace App {
namespace {

using Platform::GameObject;
using Platform::Vector3;

class PlayerBuilderTest : public Testing::TweenTest {
protected:
    // The physics world and its layers are ready before the scene is built, so the colliders made
    // by the builders have a world to join. Main is created before the player and the spawner
    // because both builders take it.
    void SetUp() override {
        TweenTest::SetUp();
        store = Platform::PreferenceStore::OpenInMemory();
        Platform::PlayerPrefs::Install(store.get());
        physics = std::make_unique<Platform::PhysicsWorld>();
        Brolt::GameLayers::Configure(physics->Layers());
        Brolt::TimeHandler::ResetTime();
        scene = &LoadTestScene([this](Platform::Scene& built) {
            GameObject& cameraObject = built.CreateGameObject("Main Camera");
            cameraObject.transform().SetPosition({0.0f, 0.0f, -90.0f});
            cameraObject.AddComponent<Platform::Camera>();
            main = &built.CreateGameObject("Main").AddComponent<Brolt::Main>();
            player = &BuildPlayer(built, *main);
            spawner = &BuildAmmoSpawner(built, *main);
        });
    }

    // The locator and the player's statics outlive a scene, so they are cleared to keep one test's
    // objects from reaching the next. The store is only uninstalled here and is freed with the
    // fixture afterwards, so the installed pointer never outlives it.
    void TearDown() override {
        Brolt::Locator::Reset();
        Brolt::NormalPlayer::ResetStatics();
        physics.reset();
        TweenTest::TearDown();
        Platform::PlayerPrefs::Install(nullptr);
    }

    // Dereferences the lookup without a check, so a built player without a direct "Hand" child
    // would crash the tests that call this.
    GameObject& Hand() const { return *player->gameObject().FindChild("Hand"); }

    std::unique_ptr<Platform::PreferenceStore> store;
    std::unique_ptr<Platform::PhysicsWorld> physics;
    Platform::Scene* scene = nullptr;
    Brolt::Main* main = nullptr;
    Brolt::NormalPlayer* player = nullptr;
    Brolt::AmmoSpawner* spawner = nullptr;
};

TEST_F(PlayerBuilderTest, TheShooterIsAHandAtTheBottomWiredToItsParts) {
    EXPECT_EQ(main->player.Get(), player);
    EXPECT_EQ(Brolt::Locator::player.Get(), player);
    GameObject& root = player->gameObject();
    EXPECT_EQ(root.Name(), "Player");
    EXPECT_EQ(root.transform().LocalPosition(), Vector3(0.0f, -31.0f, -5.0f));
    EXPECT_EQ(player->playerInitialPosition, Vector3(0.0f, -31.0f, -5.0f));
    EXPECT_GT(player->speed, 0.0f);

    auto* body = root.GetComponent<Platform::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->IsKinematic());
    ASSERT_NE(player->playerCollider, nullptr);
    EXPECT_TRUE(player->playerCollider->IsTrigger());
    EXPECT_EQ(player->playerCollider->Layer(), Brolt::GameLayers::Player);
    ASSERT_NE(player->collisionDetector, nullptr);
    // The detector has to sit on the same object as the collider.
    EXPECT_EQ(&player->collisionDetector->gameObject(), &player->playerCollider->gameObject());

    ASSERT_NE(player->playerSpriteRenderer, nullptr);
    EXPECT_EQ(player->playerSpriteRenderer->sprite.kind, Platform::SpriteKind::Emoji);
    EXPECT_NEAR(player->playerSpriteRenderer->size.y, 8.0f, 1.0f);
    ASSERT_NE(player->animator, nullptr);
    for (const char* trigger : {"HAND_IDLE", "HAND_DEAD", "HAND_JITTER"}) {
        EXPECT_TRUE(player->animator->HasClip(trigger)) << trigger;
    }

    // The cast gives null for any other kind of weapon, so the assertion below checks the type as
    // well as the presence.
    auto* weapon = dynamic_cast<Brolt::PlayerWeaponNormal*>(player->weapon);
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->gameObject().Name(), "Weapon");
    EXPECT_EQ(weapon->gameObject().Parent(), &root);
    EXPECT_FLOAT_EQ(weapon->speed, 120.0f);
    EXPECT_EQ(weapon->animator, player->animator);
    EXPECT_NE(weapon->fireParticles, nullptr);
    EXPECT_GT(weapon->transform().Position().y, root.transform().Position().y)
        << "the muzzle is at the fingertip";

    ASSERT_NE(player->healthSlider, nullptr);
    // The slider is built and wired but must stay out of sight.
    EXPECT_FALSE(player->healthSlider->gameObject().ActiveInHierarchy());
}

TEST_F(PlayerBuilderTest, HandClipsPunchOnAVolleyTiltAndGreyOnDeathAndResetOnIdle) {
    GameObject& hand = Hand();
    player->animator->SetTrigger(Brolt::PlayerWeaponNormal::HAND_JITTER);
    Step(3);
    EXPECT_NE(hand.transform().LocalScale(), Vector3::One()) << "the jitter punches the scale";
    // Volleys come faster than a punch lasts at times: each one starts from the rest scale.
    player->animator->SetTrigger(Brolt::PlayerWeaponNormal::HAND_JITTER);
    Step(30);
    EXPECT_EQ(hand.transform().LocalScale(), Vector3::One());

    player->PlayDead();
    Step(60);
    const float tilt = hand.transform().LocalEulerAngles().z;
    // The angle is read in the range 0 to 360, so 325 is a tilt of -35 degrees.
    EXPECT_NEAR(tilt, 325.0f, 1.0f);
    const Platform::Color grey = player->playerSpriteRenderer->color;
    EXPECT_LT(grey.r, 0.6f);
    // Death darkens the hand but must not fade it: the alpha stays at full.
    EXPECT_FLOAT_EQ(grey.a, 1.0f);

    player->PlayIdle();
    // A single frame must undo rotation, colour and scale together.
    Step();
    EXPECT_EQ(hand.transform().LocalRotation(), Platform::Quaternion::Identity());
    EXPECT_EQ(player->playerSpriteRenderer->color, Platform::Color::White());
    EXPECT_EQ(hand.transform().LocalScale(), Vector3::One());
}

// The ball sits at the shooter's x and y but at depth 0, while the shooter is at -5. With a radius
// of 3.5 it reaches only to -3.5, which is 1.5 short of the shooter's origin, so the shooter's
// collider must extend through the gap. Gravity is off to keep the ball in place, and a single
// touch has to bring the health to 0.
TEST_F(PlayerBuilderTest, ABallOnTheBallPlaneTouchesTheShooterDespiteItsDepth) {
    player->InitPlayer();
    auto build = [](GameObject& root) {
        root.transform().SetPosition({0.0f, -31.0f, 0.0f});
        root.AddComponent<Brolt::Enemy>();
        root.AddComponent<Platform::Rigidbody>().SetUseGravity(false);
        auto& sphere = root.AddComponent<Platform::SphereCollider>();
        sphere.SetRadius(3.5f);
        sphere.SetLayer(Brolt::GameLayers::Enemy);
    };
    Platform::Instantiate(build, nullptr, "Ball");
    Step(4);
    EXPECT_EQ(player->currentHealth, 0);
}

TEST_F(PlayerBuilderTest, ThePoolIsStockedWithBuiltProjectilesAtSceneStart) {
    EXPECT_EQ(main->ammoSpawner.Get(), spawner);
    EXPECT_TRUE(static_cast<bool>(main->ammoTemplate));
    Step();
    ASSERT_EQ(spawner->pool.size(), 10u);
    for (Brolt::Ammo* ammo : spawner->pool) {
        GameObject& root = ammo->gameObject();
        EXPECT_FALSE(root.ActiveSelf());
        auto* body = root.GetComponent<Platform::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->IsKinematic());
        auto* sprite = root.GetComponent<Platform::SpriteRenderer>();
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->sprite.kind, Platform::SpriteKind::Capsule);
        GameObject* trigger = root.FindChild("Trigger");
        ASSERT_NE(trigger, nullptr);
        auto* volume = trigger->GetComponent<Platform::Collider>();
        ASSERT_NE(volume, nullptr);
        EXPECT_TRUE(volume->IsTrigger());
        EXPECT_EQ(volume->Layer(), Brolt::GameLayers::Ammo);
        // Both sides could be null and still be equal, so the next line is needed to prove that
        // the detector exists.
        EXPECT_EQ(ammo->collisionDetector, trigger->GetComponent<Brolt::CollisionDetector>());
        EXPECT_NE(ammo->collisionDetector, nullptr);
    }
}

TEST_F(PlayerBuilderTest, AVolleyOfBuiltProjectilesEndsAtTheCeiling) {
    auto build = [](GameObject& root) {
        root.transform().SetPosition({0.0f, 55.0f, 0.0f});
        root.AddComponent<Brolt::Ceiling>();
        auto& box = root.CreateChild("Collider").AddComponent<Platform::BoxCollider>();
        box.SetSize({120.0f, 2.0f, 1.0f});
        box.SetLayer(Brolt::GameLayers::Ceiling);
    };
    Platform::Instantiate(build, nullptr, "Ceiling");
    // Lets the scene start and the pool fill before anything is fired.
    Step();
    player->InitPlayer();
    player->weapon->StartFiring();
    // Stopping straight after starting leaves exactly one projectile in flight, the one fired by
    // the start itself.
    player->weapon->StopFiring();
    ASSERT_EQ(spawner->GetActiveObjectsList().size(), 1u);
    // The distance is from the shooter at -31 to the ceiling at 55. At full speed that takes about
    // 0.72 s; the frame count allows for the slowed clock. An empty active list means the
    // projectile has been retired.
    Step(200);  // 86 units at 120 per second in slow motion
    EXPECT_TRUE(spawner->GetActiveObjectsList().empty());
}

}  // namespace
}  // namespace App
