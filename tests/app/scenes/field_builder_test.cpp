/*
 * Checks the playing field that BuildField puts into a scene: its camera, the side walls, the
 * floor and the ceiling trigger, and how a projectile and a gliding ball meet them. The fixture
 * prepares a fresh physics world but builds no field, so a test must call LoadField before it
 * reads scene, main or field. Wall and floor widths are compared with the edges the camera itself
 * projects, which keeps the checks valid for other screen shapes. The geometry tests read
 * colliders straight after the load, while the projectile and glide tests step the simulation and
 * then read a contact log.
 */
#include "app/scenes/field_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/core/locator.h"
#include "game/core/main.h"
#include "game/core/time_handler.h"
#include "game/entities/bounce_behaviour.h"
#include "game/entities/bouncing_movement.h"
#include "game/entities/ceiling.h"
#include "game/entities/custom_gravity.h"
#include "game/entities/enemy.h"
#include "game/entities/game_layers.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "support/physics_fixture.h"

namespace App {
namespace {

using Platform::Vector3;

class FieldBuilderTest : public Testing::EngineTest {
protected:
    // The layer setup is applied to this particular world, so a new world needs it again. Locator
    // is cleared first because its borders are static and would otherwise still list a previous
    // test's walls.
    void SetUp() override {
        Testing::EngineTest::SetUp();
        Brolt::Locator::Reset();
        world = std::make_unique<Platform::PhysicsWorld>();
        Brolt::GameLayers::Configure(world->Layers());
        Brolt::TimeHandler::ResetTime();
    }
    // Screen keeps the size given to LoadField in static state, so it is reset here along with
    // Locator, or the next test would start with this test's screen.
    void TearDown() override {
        world.reset();
        Testing::EngineTest::TearDown();
        Brolt::Locator::Reset();
        Platform::Screen::Reset();
    }

    /// Builds the field into the test scene, as the game scene does, at a screen size; the
    /// BorderManager has placed the walls when this returns.
    void LoadField(int width, int height) {
        // The size has to be set before the scene is built, because the walls are placed from the
        // view's edges during the load.
        Platform::Screen::SetSize(width, height);
        scene = &LoadTestScene([this](Platform::Scene& built) {
            main = &built.CreateGameObject("Main").AddComponent<Brolt::Main>();
            field = BuildField(built, *main);
        });
    }

    // Dereferences without a check, so the collider must be on the object itself. The ceiling
    // keeps its collider on a child and can't be passed here.
    static Platform::BoxCollider& Box(Platform::GameObject* object) {
        return *object->GetComponent<Platform::BoxCollider>();
    }
    /// The wall's face towards the field, in world x.
    static float InnerFace(Platform::GameObject* wall, float inwards) {
        // Pass 1 for the left wall and -1 for the right one: half the box width is added in that
        // direction from the collider's centre. A box centred at x = -35 and 10 wide gives -30 for
        // the left wall. Scale is not applied, so the wall must be unscaled.
        Platform::BoxCollider& box = Box(wall);
        return wall->transform().Position().x + box.Center().x + inwards * box.Size().x * 0.5f;
    }
    // Takes pixels, with 0 as the left edge and the screen width as the right one. The depth of 90
    // is the distance from the camera at z = -90 to the balls' plane at z = 0.
    float ViewEdgeX(float screenX) const {
        return field.camera->ScreenToWorldPoint({screenX, 0.0f, 90.0f}).x;
    }

    std::unique_ptr<Platform::PhysicsWorld> world;
    Platform::Scene* scene = nullptr;
    Brolt::Main* main = nullptr;
    FieldObjects field{};
};

TEST_F(FieldBuilderTest, MainCameraLooksAtTheBallsPlaneFromNinetyUnits) {
    LoadField(540, 960);
    ASSERT_NE(field.camera, nullptr);
    EXPECT_EQ(Platform::Camera::Main(), field.camera);
    EXPECT_EQ(field.camera->transform().Position(), Vector3(0.0f, 0.0f, -90.0f));
    EXPECT_FLOAT_EQ(field.camera->fieldOfView, 60.0f);
    EXPECT_EQ(field.camera->backgroundColor, Platform::Color::FromBytes(54, 17, 74));
    // The height follows from the vertical angle: 2 * 90 * tan(30 degrees) = 103.92, so the view
    // reaches about 51.96 above and below its centre.
    EXPECT_NEAR(field.camera->ViewHeightAtDepth(90.0f), 103.92f, 0.01f);
}

struct ScreenRow {
    const char* name;
    int width;
    int height;
};

class FieldWallsTest : public FieldBuilderTest, public testing::WithParamInterface<ScreenRow> {};

TEST_P(FieldWallsTest, WallsInnerFacesSitOnTheScreenEdges) {
    const ScreenRow row = GetParam();
    LoadField(row.width, row.height);
    ASSERT_EQ(field.leftWall->Name(), "Left");
    ASSERT_EQ(field.rightWall->Name(), "Right");
    // At 540 x 960 the view is 103.92 * 0.5625 = 58.46 wide, which puts the edges near -29.23 and
    // 29.23. At 768 x 1024 they move out to about 38.97.
    const float left = ViewEdgeX(0.0f);
    const float right = ViewEdgeX(static_cast<float>(row.width));
    // A hair outside, so a ball that ends its glide on the edge does not touch.
    EXPECT_LT(InnerFace(field.leftWall, 1.0f), left);
    EXPECT_GT(InnerFace(field.leftWall, 1.0f), left - 0.1f);
    EXPECT_GT(InnerFace(field.rightWall, -1.0f), right);
    EXPECT_LT(InnerFace(field.rightWall, -1.0f), right + 0.1f);
    // The last check in this loop takes half the box height, so each wall has to be at least 200
    // units tall in all.
    for (Platform::GameObject* wall : {field.leftWall, field.rightWall}) {
        EXPECT_EQ(wall->GetComponent<Platform::Rigidbody>(), nullptr);
        EXPECT_FALSE(Box(wall).IsTrigger());
        // Far past the highest apex (about 65 above the floor) and below the floor.
        EXPECT_GE(Box(wall).Size().y * 0.5f, 100.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, FieldWallsTest,
                         testing::Values(ScreenRow{"Portrait540x960", 540, 960},
                                         ScreenRow{"Tablet768x1024", 768, 1024}),
                         [](const testing::TestParamInfo<ScreenRow>& caseInfo) {
                             // The row's name becomes the end of the test's name, so it may hold
                             // only letters, digits and underscores, as GoogleTest demands.
                             return std::string(caseInfo.param.name);
                         });

TEST_F(FieldBuilderTest, FloorTopIsAtMinus36AcrossTheWholeViewAndIsDrawn) {
    LoadField(540, 960);
    ASSERT_EQ(field.floor->Name(), "Floor");
    Platform::BoxCollider& box = Box(field.floor);
    const float top = field.floor->transform().Position().y + box.Center().y + box.Size().y * 0.5f;
    EXPECT_FLOAT_EQ(top, -36.0f);
    EXPECT_EQ(field.floor->GetComponent<Platform::Rigidbody>(), nullptr);
    // Half the floor must pass the right view edge by more than 20 units: with the edge near
    // 29.23, the box is more than 98 wide.
    EXPECT_GT(box.Size().x * 0.5f, ViewEdgeX(540.0f) + 20.0f);

    auto* strip = field.floor->GetComponentInChildren<Platform::SpriteRenderer>();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->sprite.kind, Platform::SpriteKind::RoundedRect);
    EXPECT_TRUE(strip->isVisible);
    // The drawn strip is checked apart from the collider, so that the ball lands on the line the
    // player sees.
    EXPECT_FLOAT_EQ(strip->transform().Position().y + strip->size.y * 0.5f, -36.0f);
    EXPECT_GE(strip->size.x, 2.0f * ViewEdgeX(540.0f));
}

TEST_F(FieldBuilderTest, BordersAreTheTwoWallsAndTheFloor) {
    LoadField(540, 960);
    ASSERT_EQ(main->borders.size(), 3u);
    // The order counts here: left wall, right wall, then floor.
    EXPECT_EQ(main->borders[0].Get(), &Box(field.leftWall));
    EXPECT_EQ(main->borders[1].Get(), &Box(field.rightWall));
    EXPECT_EQ(main->borders[2].Get(), &Box(field.floor));
    EXPECT_EQ(Brolt::Locator::borders.size(), 3u);
}

TEST_F(FieldBuilderTest, CeilingIsATriggerAboveTheViewThatProjectilesMeet) {
    LoadField(540, 960);
    ASSERT_EQ(field.ceiling->Name(), "Ceiling");
    EXPECT_NE(field.ceiling->GetComponent<Brolt::Ceiling>(), nullptr);
    auto* trigger = field.ceiling->GetComponentInChildren<Platform::BoxCollider>();
    ASSERT_NE(trigger, nullptr);
    // The trigger is on a child and the Ceiling component on its parent, hence the lookup through
    // the children.
    EXPECT_NE(&trigger->gameObject(), field.ceiling);
    EXPECT_TRUE(trigger->IsTrigger());
    EXPECT_EQ(trigger->Layer(), Brolt::GameLayers::Ceiling);
    // Uses the transform without the box's own centre, so it holds for a box centred on its
    // object.
    const float bottom = trigger->transform().Position().y - trigger->Size().y * 0.5f;
    EXPECT_GT(bottom, field.camera->ViewHeightAtDepth(90.0f) * 0.5f);

    // A projectile: a kinematic trigger on the Ammo layer flying up.
    std::vector<std::string> hits;
    Platform::GameObject& shot = scene->CreateGameObject("Ammo");
    // Starts at y = 40, below the view's top edge at about 51.96, so the shot has to leave the
    // view before it reaches the trigger.
    shot.transform().SetPosition({5.0f, 40.0f, 0.0f});
    shot.AddComponent<Testing::ContactRecorder>(hits, "Ammo");
    auto& body = shot.AddComponent<Platform::Rigidbody>();
    body.SetIsKinematic(true);
    auto& sphere = shot.AddComponent<Platform::SphereCollider>();
    sphere.SetIsTrigger(true);
    sphere.SetLayer(Brolt::GameLayers::Ammo);
    body.SetVelocity({0.0f, 60.0f, 0.0f});
    Step(60);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front(), "Ammo.OnTriggerEnter(Trigger)");
}

TEST_F(FieldBuilderTest, GlideEndsBesideTheWallWithoutBouncingOffIt) {
    LoadField(540, 960);
    // Each seed gets a new ball and an empty contact list, and repeats the same random draws on
    // every run.
    for (uint64_t seed : {1u, 2u, 3u, 4u}) {
        Platform::Random::InitState(seed);
        std::vector<std::string> contacts;
        Brolt::Enemy* enemy = nullptr;
        Platform::GameObject& ball = Platform::Instantiate(
            [&](Platform::GameObject& root) {
                root.transform().SetLocalScale({7.0f, 7.0f, 7.0f});
                enemy = &root.AddComponent<Brolt::Enemy>();
                root.AddComponent<Platform::Rigidbody>();
                auto& sphere = root.AddComponent<Platform::SphereCollider>();
                sphere.SetLayer(Brolt::GameLayers::Enemy);
                root.AddComponent<Testing::ContactRecorder>(contacts, "Ball");
                root.AddComponent<Brolt::BounceBehaviour>();
                root.AddComponent<Brolt::CustomGravity>();
            },
            nullptr, "Enemy");
        enemy->activeEnemyType = Brolt::EnemyType::S;
        // The pointer is kept here as well as in the enemy, so that movementCor can be read after
        // the steps.
        auto movement = std::make_shared<Brolt::BouncingMovement>();
        enemy->movable = movement;
        movement->Move(*enemy);
        Step(40);
        // The glide must be over before the results count: a ball still on its way would have no
        // wall contact either.
        ASSERT_FALSE(enemy->IsRoutineRunning(movement->movementCor));
        EXPECT_FLOAT_EQ(std::fabs(ball.GetComponent<Platform::Rigidbody>()->Velocity().x), 10.0f)
            << "seed " << seed;
        for (const std::string& contact : contacts) {
            EXPECT_EQ(contact.find("OnCollisionEnter"), std::string::npos) << contact;
        }
        // The ball's recorder was given contacts, which goes out of scope with this pass, so the
        // ball is destroyed first and a step lets the removal finish.
        Platform::Destroy(ball);
        Step();
    }
}

}  // namespace
}  // namespace App
