/*
 * Checks how a body turns stored forces, drag, gravity, its own velocity and moves by hand into
 * motion. Most tests call the world's Simulate directly with a 0.01 s step, so the expected
 * numbers can be worked out by hand. Forces and transform changes are made between steps and take
 * effect in the next one, which is why results are read after a Simulate call. Later tests check
 * that collider shapes stay with their body when objects are moved, scaled or switched off.
 */
#include "platform/physics/rigidbody.h"

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "support/physics_fixture.h"

namespace {

using Platform::ForceMode;
using Platform::Rigidbody;
using Platform::Vector3;

// Literal results below, such as 0.1 and 7.5, are worked out for this length, so changing it means
// working them out again.
constexpr float kStep = 0.01f;

class RigidbodyTest : public Testing::PhysicsTest {};

struct ForceCase {
    const char* name;
    ForceMode mode;
    float expectedSpeed;  // for a force of 10 on a mass of 2 over one 0.01 s step
};

TEST_F(RigidbodyTest, AddForceModesChangeVelocityOnceAtTheNextStep) {
    // With a force of 10 on a mass of 2, Force gives 10 * 0.01 / 2 = 0.05, Acceleration leaves out
    // the mass for 0.1, Impulse leaves out the time for 5, and VelocityChange leaves out both for
    // 10.
    const ForceCase cases[] = {
        {"Force", ForceMode::Force, 10.0f * kStep / 2.0f},
        {"Acceleration", ForceMode::Acceleration, 10.0f * kStep},
        {"Impulse", ForceMode::Impulse, 10.0f / 2.0f},
        {"VelocityChange", ForceMode::VelocityChange, 10.0f},
    };
    for (const ForceCase& forceCase : cases) {
        SCOPED_TRACE(forceCase.name);
        Rigidbody& ball = MakeBall(forceCase.name, {0, 0, 0});
        ball.SetMass(2.0f);
        ball.SetAngularDrag(0.0f);
        ball.AddForce({10.0f, 0.0f, 5.0f}, forceCase.mode);
        EXPECT_FLOAT_EQ(ball.Velocity().x, 0.0f) << "applied before the step";
        world->Simulate(kStep);
        EXPECT_NEAR(ball.Velocity().x, forceCase.expectedSpeed, 1e-5f);
        // The z part of the force, 5, is dropped because the simulation runs in the x-y plane.
        EXPECT_FLOAT_EQ(ball.Velocity().z, 0.0f);
        world->Simulate(kStep);
        EXPECT_NEAR(ball.Velocity().x, forceCase.expectedSpeed, 1e-5f) << "applied only once";
        // The next case places its ball at the same point, so this one has to go first or the two
        // would collide.
        Destroy(ball.gameObject());
    }
}

TEST_F(RigidbodyTest, DragScalesVelocityByTheClampedLinearFactor) {
    Rigidbody& slowed = MakeBall("Slowed", {0, 0, 0});
    // The factor is 1 - 10 * 0.01 = 0.9 per step, so 20 becomes 18 and then 16.2.
    slowed.SetDrag(10.0f);
    slowed.SetVelocity({20.0f, 0.0f, 0.0f});
    Rigidbody& stopped = MakeBall("Stopped", {0, 20, 0});
    stopped.SetDrag(300.0f);  // 1 - 300 * 0.01 < 0: stops, never reverses
    stopped.SetVelocity({20.0f, 0.0f, 0.0f});

    world->Simulate(kStep);
    EXPECT_NEAR(slowed.Velocity().x, 20.0f * 0.9f, 1e-4f);
    EXPECT_FLOAT_EQ(stopped.Velocity().x, 0.0f);
    world->Simulate(kStep);
    EXPECT_NEAR(slowed.Velocity().x, 20.0f * 0.81f, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicBodiesIgnoreForcesAndMoveByTheirVelocity) {
    Rigidbody& shooter = MakeKinematicSensor("Shooter", {0, 0, 0});
    shooter.AddForce({100.0f, 0.0f, 0.0f}, ForceMode::VelocityChange);
    shooter.SetVelocity({0.0f, 10.0f, 0.0f});
    world->Simulate(kStep);
    EXPECT_FLOAT_EQ(shooter.Velocity().x, 0.0f);
    // The set velocity still moves the body, by 10 * 0.01 = 0.1, while the force along x was
    // ignored.
    EXPECT_NEAR(shooter.transform().Position().y, 0.1f, 1e-5f);
}

TEST_F(RigidbodyTest, KinematicMovePositionSweepsToTheTargetAndKeepsItsVelocity) {
    Rigidbody& shooter = MakeKinematicSensor("Shooter", {0, 0, 0});
    shooter.SetVelocity({1.0f, 0.0f, 0.0f});
    // Covering 1.5 units in one step needs 150 units/s for that step alone. The body's own
    // velocity of 1 is set aside meanwhile, so x stays at the target's 0 and moves on by 0.01 only
    // in the second step.
    shooter.MovePosition({0.0f, 1.5f, 0.0f});
    world->Simulate(kStep);
    EXPECT_NEAR(shooter.transform().Position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(shooter.transform().Position().y, 1.5f, 1e-4f);
    EXPECT_FLOAT_EQ(shooter.Velocity().x, 1.0f);
    world->Simulate(kStep);
    EXPECT_NEAR(shooter.transform().Position().x, 0.01f, 1e-4f) << "the move lasts one step";
}

TEST_F(RigidbodyTest, WorldGravityAppliesOnlyToBodiesThatUseIt) {
    world->SetGravity({0.0f, -10.0f, 0.0f});
    Rigidbody& falling = MakeBall("Falling", {0, 0, 0});
    Rigidbody& floating = MakeBall("Floating", {10, 0, 0});
    // Falling keeps the default, which is to use gravity, and gains -10 * 0.01 = -0.1 in one step.
    floating.SetUseGravity(false);
    world->Simulate(kStep);
    EXPECT_NEAR(falling.Velocity().y, -0.1f, 1e-5f);
    EXPECT_FLOAT_EQ(floating.Velocity().y, 0.0f);
}

// Box2D clamps travel to b2_maxTranslation (2 units) per step, i.e. 200 units/s at 0.01 s.
TEST_F(RigidbodyTest, FastBodyBelowTheTranslationLimitKeepsItsSpeed) {
    Rigidbody& ball = MakeBall("Fast", {0, 0, 0});
    // This is 1.5 units per step, under the limit of 2, so five steps give 7.5.
    ball.SetVelocity({150.0f, 0.0f, 0.0f});
    for (int i = 0; i < 5; ++i) world->Simulate(kStep);
    EXPECT_FLOAT_EQ(ball.Velocity().x, 150.0f);
    EXPECT_NEAR(ball.transform().Position().x, 7.5f, 1e-3f);
}

TEST_F(RigidbodyTest, FixedStepOfZeroRunsNoPhysics) {
    Rigidbody& ball = MakeBall("Ball", {0, 0, 0});
    ball.SetVelocity({10.0f, 0.0f, 0.0f});
    ball.AddForce({5.0f, 0.0f, 0.0f}, ForceMode::VelocityChange);
    // Placed on top of the ball, so a step that did run would report the overlap and fill the
    // events list.
    MakeKinematicSensor("Sensor", {0, 0, 0});
    // The fixed step is shared static state, not part of the world, so it is set back to kStep
    // before stepping again.
    Platform::Time::SetFixedDeltaTime(0.0f);
    Step(5);
    EXPECT_FLOAT_EQ(ball.transform().Position().x, 0.0f);
    EXPECT_FLOAT_EQ(ball.Velocity().x, 10.0f);
    EXPECT_TRUE(events.empty()) << events.front();

    Platform::Time::SetFixedDeltaTime(kStep);
    Step();
    // The velocity of 10 plus the stored change of 5, which outlived the steps of zero length.
    EXPECT_FLOAT_EQ(ball.Velocity().x, 15.0f) << "the stored change waits for the next step";
    EXPECT_GT(ball.transform().Position().x, 0.0f);
}

TEST_F(RigidbodyTest, TransformMovesTeleportTheBodyBeforeTheStep) {
    Rigidbody& ball = MakeBall("Ball", {0, 0, 0});
    ball.SetVelocity({10.0f, 0.0f, 0.0f});
    world->Simulate(kStep);
    ball.transform().SetPosition({50.0f, 20.0f, 3.0f});
    world->Simulate(kStep);
    const Vector3 position = ball.transform().Position();
    // The teleport comes first and the step then moves on from there: 50 + 10 * 0.01 = 50.1. The
    // velocity survives the teleport.
    EXPECT_NEAR(position.x, 50.1f, 1e-4f);
    EXPECT_NEAR(position.y, 20.0f, 1e-4f);
    EXPECT_FLOAT_EQ(position.z, 3.0f) << "z stays where the game put it";
}

TEST_F(RigidbodyTest, MovedStaticWallBlocksAtItsNewPlace) {
    Platform::BoxCollider& wall = MakeWall("Wall", {100, 0, 0}, {1, 20, 1});
    Rigidbody& ball = MakeBall("Ball", {0, 0, 0}, 0.5f);
    wall.transform().SetPosition({3.0f, 0.0f, 0.0f});
    ball.SetVelocity({20.0f, 0.0f, 0.0f});
    // Unblocked, the ball would travel 10 units, well past the wall's new place at 3, so staying
    // short of it shows that the static shape moved too.
    for (int i = 0; i < 50; ++i) world->Simulate(kStep);
    EXPECT_LT(ball.transform().Position().x, 3.0f);
    EXPECT_EQ(EventsWith("Ball.OnCollisionEnter(Wall)").size(), 1u);
}

TEST_F(RigidbodyTest, ChildColliderMovesWithItsParentBody) {
    Rigidbody& body = MakeBall("Body", {0, 0, 0}, 0.5f);
    Platform::GameObject& arm = body.gameObject().CreateChild("Arm");
    arm.transform().SetLocalPosition({2.0f, 0.0f, 0.0f});
    auto& armShape = arm.AddComponent<Platform::SphereCollider>();
    armShape.SetRadius(0.5f);
    // The arm has no body of its own, so its collider belongs to the nearest one above it.
    EXPECT_EQ(armShape.AttachedRigidbody(), &body);
    MakeWall("Wall", {4.0f, 0, 0}, {1, 20, 1});
    body.SetVelocity({10.0f, 0.0f, 0.0f});
    for (int i = 0; i < 30; ++i) world->Simulate(kStep);
    // The arm meets the wall first, at about 3 - 0.5 - 2.
    EXPECT_LT(body.transform().Position().x, 1.0f);
    // The arm has no recorder; the body's object hears of the contact made by its child's
    // collider.
    EXPECT_EQ(EventsWith("Body.OnCollisionEnter(Wall)").size(), 1u);
}

TEST_F(RigidbodyTest, ImpulseAddedBeforeTheBodyIsSwitchedOffIsDropped) {
    Rigidbody& ball = MakeBall("Ball", {0, 0, 0});
    ball.AddForce({5.0f, 0.0f, 0.0f}, Platform::ForceMode::Impulse);
    // Switching the object off discards the stored impulse. Switching it on again, with no step
    // between, must not bring it back.
    ball.gameObject().SetActive(false);
    ball.gameObject().SetActive(true);
    world->Simulate(kStep);
    EXPECT_FLOAT_EQ(ball.Velocity().x, 0.0f);
}

// The shapes follow the size of their body's object and of a static collider's object, as a
// ball launched as another type and a moved, resized wall expect.
TEST_F(RigidbodyTest, ShapesFollowAScaleChangeAtTheNextStep) {
    Rigidbody& ball = MakeBall("Ball", {0, 0, 0}, 0.5f);
    Platform::BoxCollider& ledge = MakeWall("Ledge", {0, -4.0f, 0}, {2, 1, 1});
    // Steps once at the old size, so the scale changes have to reach shapes that are already in
    // the simulation.
    world->Simulate(kStep);
    ball.transform().SetLocalScale({4.0f, 4.0f, 4.0f});   // radius 2
    ledge.transform().SetLocalScale({1.0f, 2.0f, 1.0f});  // top at -3
    ball.SetVelocity({0.0f, -10.0f, 0.0f});
    for (int i = 0; i < 40; ++i) world->Simulate(kStep);
    EXPECT_EQ(EventsWith("Ball.OnCollisionEnter(Ledge)").size(), 1u);
    // Resting on the top at -3 with a radius of 2; either scale missed would leave it at
    // -1.5 or -2.5.
    EXPECT_NEAR(ball.transform().Position().y, -1.0f, 0.1f);
}

// Regression: a shape rebuilt after a move by hand, before the next step, kept the distance of
// the move as an offset from its body.
TEST_F(RigidbodyTest, ShapeRebuiltRightAfterAMoveByHandSitsOnTheBody) {
    Rigidbody& ball = MakeBall("Ball", {0, 0, 0}, 1.0f);
    ball.transform().SetPosition({10.0f, 0.0f, 0.0f});
    // The order matters: this call has to come after the move and before the next step, while the
    // body has yet to catch up with its object.
    ball.gameObject().GetComponent<Platform::SphereCollider>()->SetRadius(1.0f);
    MakeWall("Ledge", {10.0f, -3.0f, 0}, {2, 1, 1});
    ball.SetVelocity({0.0f, -10.0f, 0.0f});
    for (int i = 0; i < 30; ++i) world->Simulate(kStep);
    // The ledge covers x from 9 to 11, so a shape left 10 units off its body would pass beside it
    // and report nothing.
    EXPECT_EQ(EventsWith("Ball.OnCollisionEnter(Ledge)").size(), 1u);
    // The ledge's top is at -2.5, so a ball of radius 1 rests near -1.5.
    EXPECT_GT(ball.transform().Position().y, -2.0f);
}

TEST_F(RigidbodyTest, DisabledBodyLeavesItsCollidersStatic) {
    Rigidbody& ball = MakeBall("Ball", {0, 0, 0});
    auto* shape = ball.gameObject().GetComponent<Platform::SphereCollider>();
    ball.SetVelocity({10.0f, 0.0f, 0.0f});
    ball.SetEnabled(false);
    // The collider stays in use but no longer belongs to a body, so the velocity set above moves
    // nothing in the next step.
    EXPECT_EQ(shape->AttachedRigidbody(), nullptr);
    world->Simulate(kStep);
    EXPECT_FLOAT_EQ(ball.transform().Position().x, 0.0f);
    ball.SetEnabled(true);
    EXPECT_EQ(shape->AttachedRigidbody(), &ball);
    world->Simulate(kStep);
    // One step's travel, 10 * 0.01; the step taken while the body was off adds nothing.
    EXPECT_NEAR(ball.transform().Position().x, 0.1f, 1e-4f) << "velocity kept while off";
}

}  // namespace
