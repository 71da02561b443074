/*
 * Builds one field twice from shared constants and start positions, as game objects under a
 * PhysicsWorld and as plain b2Body objects, and times each in its own benchmark. An iteration
 * moves each projectile by hand and then takes one 0.02 s step. A change to the sizes, filters or
 * motion on one side has to be mirrored on the other, or the two times stop being comparable.
 */
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/vector.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

// One physics step of a busy field: 60 balls (a solid circle and a trigger each) bouncing in a
// box and 300 projectiles (trigger-only, moved by position) flying up through them. The same
// bodies are stepped through our layer and in raw Box2D in the same run; the ratio is the
// layer's overhead (transform sync, velocity rules, contact recording and dispatch).

namespace {

constexpr int kBalls = 60;
constexpr int kProjectiles = 300;
constexpr float kStep = 0.02f;
constexpr float kHalfWidth = 29.0f;
constexpr float kFloorY = -36.0f;
constexpr float kTopY = 52.0f;
constexpr float kProjectileSpeed = 120.0f;
constexpr int kBallLayer = 8;
constexpr int kAmmoLayer = 10;
// The raw side's counterpart of the layers above: a fixture carries one of these as its category
// and lists the categories it meets in its mask.
constexpr uint16_t kBallBit = 1u << 1;
constexpr uint16_t kAmmoBit = 1u << 2;
constexpr uint16_t kWallBit = 1u << 0;

// Radii cycle through 3.5, 5.5, 7.5 and 9.5; ball 5 gets 5.5.
float BallRadius(int index) { return 3.5f + static_cast<float>(index % 4) * 2.0f; }
// Five rows of 12: ball 13 starts at (-19.7, -1). Columns are 4.3 apart, less than two radii, so
// neighbours overlap from the start; that works because balls are filtered out against each other.
Platform::Vector2 BallStart(int index) {
    return {-24.0f + static_cast<float>(index % 12) * 4.3f, -10.0f + static_cast<float>(index / 12) * 9.0f};
}
// Ten rows of 30, 8.5 apart: projectile 31 starts at (-26.1, -27.5). The last row starts at 40.5,
// still below kTopY.
Platform::Vector2 ProjectileStart(int index) {
    return {-28.0f + static_cast<float>(index % 30) * 1.9f, kFloorY + static_cast<float>(index / 30) * 8.5f};
}
// A step climbs 2.4 units. The overshoot is carried past the wrap, so 51 becomes 53.4 and then
// -34.6; this keeps the rows evenly spaced and the load steady however many iterations run.
float NextProjectileY(float y) {
    y += kProjectileSpeed * kStep;
    return y > kTopY ? kFloorY + (y - kTopY) : y;
}

// Owns the world but merely borrows the projectile transforms, which belong to the scene's objects
// and must not be used after the engine shuts down.
struct LayerField {
    std::unique_ptr<Platform::PhysicsWorld> world;
    std::vector<Platform::Transform*> projectiles;
};

LayerField BuildLayerField() {
    Platform::Log::SetStderrEnabled(false);
    Platform::Engine& engine = Platform::Engine::Boot();
    LayerField field;
    field.world = std::make_unique<Platform::PhysicsWorld>();
    field.world->Layers().IgnoreLayerCollision(kBallLayer, kBallLayer);
    field.world->Layers().IgnoreLayerCollision(kAmmoLayer, kAmmoLayer);
    engine.Scenes().RegisterScene("Bench", [&field](Platform::Scene& scene) {
        // Takes full sizes, where the raw version takes halves. Centres lie 5 units outside the
        // field, so the 10-unit thickness puts the inner faces exactly on kFloorY and plus or
        // minus kHalfWidth.
        auto wall = [&scene](const char* name, Platform::Vector3 at, Platform::Vector3 size) {
            Platform::GameObject& object = scene.CreateGameObject(name);
            object.transform().SetPosition(at);
            object.AddComponent<Platform::BoxCollider>().SetSize(size);
        };
        wall("Floor", {0, kFloorY - 5.0f, 0}, {80, 10, 1});
        wall("Left", {-kHalfWidth - 5.0f, 0, 0}, {10, 200, 1});
        wall("Right", {kHalfWidth + 5.0f, 0, 0}, {10, 200, 1});
        for (int i = 0; i < kBalls; ++i) {
            Platform::GameObject& ball = scene.CreateGameObject("Ball");
            const Platform::Vector2 at = BallStart(i);
            ball.transform().SetPosition({at.x, at.y, 0});
            // Neither collider of a ball is given a radius; the scale, 7 for ball 0, sizes the
            // solid circle and the child trigger alike.
            const float scale = BallRadius(i) * 2.0f;
            ball.transform().SetLocalScale({scale, scale, scale});
            auto& body = ball.AddComponent<Platform::Rigidbody>();
            body.SetVelocity({(i % 2 == 0 ? 8.0f : -8.0f), 0.0f, 0.0f});
            auto& solid = ball.AddComponent<Platform::SphereCollider>();
            solid.SetLayer(kBallLayer);
            solid.SetBounciness(1.0f);
            solid.SetFriction(0.0f);
            auto& trigger = ball.CreateChild("Trigger").AddComponent<Platform::SphereCollider>();
            trigger.SetLayer(kBallLayer);
            trigger.SetIsTrigger(true);
        }
        for (int i = 0; i < kProjectiles; ++i) {
            Platform::GameObject& shot = scene.CreateGameObject("Ammo");
            const Platform::Vector2 at = ProjectileStart(i);
            shot.transform().SetPosition({at.x, at.y, 0});
            shot.AddComponent<Platform::Rigidbody>().SetIsKinematic(true);
            auto& trigger = shot.CreateChild("Trigger").AddComponent<Platform::SphereCollider>();
            trigger.SetRadius(0.4f);
            trigger.SetLayer(kAmmoLayer);
            trigger.SetIsTrigger(true);
            field.projectiles.push_back(&shot.transform());
        }
    });
    engine.Scenes().LoadScene("Bench");
    // The scene has to be built before the return: its builder fills the local `field` through a
    // reference, and the caller needs the projectile list complete.
    engine.RunFrame(kStep);
    return field;
}

void BM_StepThroughOurLayer(benchmark::State& state) {
    LayerField field = BuildLayerField();
    for (auto _ : state) {
        // Moving the shots is inside the timed region on purpose, since following changed
        // transforms is part of the layer's cost.
        for (Platform::Transform* shot : field.projectiles) {
            const Platform::Vector3 at = shot->Position();
            shot->SetPosition({at.x, NextProjectileY(at.y), 0.0f});
        }
        field.world->Simulate(kStep);
    }
    // `field` lives until the function returns, so without this reset the world would outlast the
    // engine.
    field.world.reset();
    Platform::Engine::Shutdown();
}
BENCHMARK(BM_StepThroughOurLayer)->Unit(benchmark::kMicrosecond);

class CountingListener final : public b2ContactListener {
public:
    void BeginContact(b2Contact*) override { ++events; }
    void EndContact(b2Contact*) override { ++events; }
    long events = 0;
};

// The local shape may go out of scope because CreateFixture clones it. Density counts for sensors
// too, so a ball with two circles weighs twice what one circle would.
b2Fixture* AddCircle(b2Body& body, float radius, uint16_t category, uint16_t mask, bool isSensor,
                     float restitution) {
    b2CircleShape circle;
    circle.m_radius = radius;
    b2FixtureDef definition;
    definition.shape = &circle;
    definition.density = 1.0f;
    definition.friction = 0.0f;
    definition.restitution = restitution;
    definition.isSensor = isSensor;
    definition.filter.categoryBits = category;
    definition.filter.maskBits = mask;
    return body.CreateFixture(&definition);
}

void BM_StepInRawBox2D(benchmark::State& state) {
    b2World world(b2Vec2(0.0f, 0.0f));
    CountingListener listener;
    // Box2D keeps this pointer without owning the listener, which therefore has to stay alive for
    // as long as the world is stepped.
    world.SetContactListener(&listener);
    auto wall = [&world](float x, float y, float halfWidth, float halfHeight) {
        b2BodyDef definition;
        definition.position.Set(x, y);
        b2Body* body = world.CreateBody(&definition);
        b2PolygonShape box;
        box.SetAsBox(halfWidth, halfHeight);
        b2FixtureDef fixture;
        fixture.shape = &box;
        // The mask keeps its default of all bits, so the other fixture's mask decides whether a
        // pair with a wall is accepted.
        fixture.filter.categoryBits = kWallBit;
        body->CreateFixture(&fixture);
    };
    wall(0, kFloorY - 5.0f, 40, 5);
    wall(-kHalfWidth - 5.0f, 0, 5, 100);
    wall(kHalfWidth + 5.0f, 0, 5, 100);
    for (int i = 0; i < kBalls; ++i) {
        b2BodyDef definition;
        definition.type = b2_dynamicBody;
        const Platform::Vector2 at = BallStart(i);
        definition.position.Set(at.x, at.y);
        definition.linearVelocity.Set(i % 2 == 0 ? 8.0f : -8.0f, 0.0f);
        b2Body* body = world.CreateBody(&definition);
        // Both fixtures of a pair must accept each other. This mask is 1 | 4 = 5 and a ball's
        // category is 2, so 5 & 2 = 0 and balls pass through one another.
        const uint16_t mask = kWallBit | kAmmoBit;
        // Box2D uses the larger restitution of a pair and the geometric mean of the frictions, so
        // the ball's 1.0 and 0 give full, frictionless bounces off walls left at their defaults.
        AddCircle(*body, BallRadius(i), kBallBit, mask, false, 1.0f);
        AddCircle(*body, BallRadius(i), kBallBit, mask, true, 0.0f);
    }
    std::vector<b2Body*> shots;
    for (int i = 0; i < kProjectiles; ++i) {
        b2BodyDef definition;
        // Box2D creates contacts only when at least one of the two bodies is dynamic; a kinematic
        // shot would never register with the static walls.
        definition.type = b2_dynamicBody;  // as our layer runs trigger-only kinematic bodies
        // SetTransform gives a shot no velocity, so Box2D would take it for a resting body and put
        // it to sleep while it is still being moved.
        definition.allowSleep = false;
        const Platform::Vector2 at = ProjectileStart(i);
        definition.position.Set(at.x, at.y);
        b2Body* body = world.CreateBody(&definition);
        AddCircle(*body, 0.4f, kAmmoBit, kWallBit | kBallBit, true, 0.0f);
        shots.push_back(body);
    }
    for (auto _ : state) {
        for (b2Body* shot : shots) {
            const b2Vec2 at = shot->GetPosition();
            shot->SetTransform(b2Vec2(at.x, NextProjectileY(at.y)), 0.0f);
        }
        // The solver's 8 velocity and 3 position iterations are part of the baseline cost, so
        // changing them shifts the ratio.
        world.Step(kStep, 8, 3);
    }
    benchmark::DoNotOptimize(listener.events);
}
BENCHMARK(BM_StepInRawBox2D)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
