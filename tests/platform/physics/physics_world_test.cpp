/*
 * Runs small scenes through the physics world and checks which contact messages the objects
 * receive, in what order, and where the bodies end up. A test builds its objects, advances them
 * with Step, then reads the shared events list, whose entries name the receiver first, as in
 * "Ball.OnCollisionEnter(Floor)". In the ball-and-floor scenes the fall comes from a Pull
 * component, which adds its force again in every fixed update, not from world gravity. Layer
 * filtering and moves by hand use parameterised tests that run one body over a table of cases.
 */
#include "platform/physics/physics_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "support/physics_fixture.h"

namespace {

using Platform::Rigidbody;
using Platform::Vector3;

/// Pulls its body down with the game's own acceleration, as the game's gravity does.
class Pull final : public Platform::Behaviour {
public:
    explicit Pull(float downward) : acceleration(downward) {
        // A force acts for one step and is then used up, so the pull has to be added again in each
        // fixed update.
        ReceiveUpdates(Platform::kFixedUpdate);
    }

protected:
    void FixedUpdate() override {
        // Needs a Rigidbody on the same object. Acceleration mode leaves the mass out: 60 adds 0.6
        // units/s of downward speed in a 0.01 s step, whatever the ball weighs.
        gameObject().GetComponent<Rigidbody>()->AddForce({0.0f, -acceleration, 0.0f},
                                                         Platform::ForceMode::Acceleration);
    }

private:
    float acceleration;
};

class PhysicsWorldTest : public Testing::PhysicsTest {
protected:
    /// A bouncy ball above a floor whose top is at y = 0, falling under its own pull.
    Rigidbody& DropBallOnFloor() {
        // Centred at -0.5 with a height of 1, which puts the top at 0. The collider is kept so
        // that a test can relayer, switch or destroy it after the scene is built.
        floor = &MakeWall("Floor", {0, -0.5f, 0}, {40, 1, 1});
        Rigidbody& ball = MakeBall("Ball", {0, 3, 0});
        ball.gameObject().GetComponent<Platform::SphereCollider>()->SetBounciness(1.0f);
        ball.gameObject().AddComponent<Pull>(60.0f);
        return ball;
    }
    // Null until DropBallOnFloor has run.
    Platform::BoxCollider* floor = nullptr;

    // Works for bodies whose object carries a ContactRecorder, as the fixture's balls do.
    Testing::ContactRecorder& RecorderOf(Rigidbody& body) {
        return *body.gameObject().GetComponent<Testing::ContactRecorder>();
    }
};

TEST_F(PhysicsWorldTest, BallBouncesOffStaticBoxAndSeesTheVelocityAfterTheBounce) {
    Rigidbody& ball = DropBallOnFloor();
    // Falling 3 units at 60 units/s² takes at most about 0.32 s, so in 0.6 s the ball lands once
    // and spends the rest rising. Many more steps would bring a second landing and break the
    // counts below.
    Step(60);
    ASSERT_EQ(EventsWith("Ball.OnCollisionEnter(Floor)").size(), 1u);
    EXPECT_EQ(EventsWith("Floor.OnCollisionEnter(Ball)").size(), 1u);
    const Testing::ContactRecorder& recorder = RecorderOf(ball);
    EXPECT_GT(recorder.velocityInEnter.y, 5.0f) << "already moving up in the handler";
    EXPECT_LT(recorder.relativeVelocityInEnter.y, -5.0f) << "the approach, against the floor";
    EXPECT_GT(ball.transform().Position().y, 0.9f);
}

TEST_F(PhysicsWorldTest, KinematicSensorEntersAndLeavesADynamicBody) {
    Rigidbody& target = MakeBall("Target", {0, 5, 0});
    Rigidbody& shot = MakeKinematicSensor("Shot", {0, 0, 0});
    shot.SetVelocity({0.0f, 40.0f, 0.0f});
    // At 40 units/s, 40 steps of 0.01 s carry the shot 16 units, right through the target at y = 5
    // and out again, so both enter and exit occur.
    Step(40);
    // Which side hears first is Box2D's order; each hears once, enter before exit.
    for (const char* side : {"Shot.OnTrigger%s(Target)", "Target.OnTrigger%s(Shot)"}) {
        char enter[64];
        char exit[64];
        // Each side string is itself a format, filled in once with "Enter" and once with "Exit" to
        // give the two entries to look for.
        std::snprintf(enter, sizeof enter, side, "Enter");
        std::snprintf(exit, sizeof exit, side, "Exit");
        auto enterAt = std::find(events.begin(), events.end(), enter);
        auto exitAt = std::find(events.begin(), events.end(), exit);
        // Both searches must succeed before the iterators are compared, since a position of end()
        // would say nothing about order.
        ASSERT_NE(enterAt, events.end()) << enter;
        ASSERT_NE(exitAt, events.end()) << exit;
        EXPECT_LT(enterAt, exitAt);
    }
    // Two objects with one enter and one exit each; a repeated message or a stray collision would
    // raise the total.
    EXPECT_EQ(events.size(), 4u);
    EXPECT_FLOAT_EQ(target.Velocity().y, 0.0f) << "a sensor does not push";
    EXPECT_GT(shot.transform().Position().y, 7.0f);
}

// The engine's trigger matrix: a kinematic trigger meets kinematic and static colliders too
// (a projectile must reach the ceiling and the body-less boss), while a solid kinematic body
// meets only dynamic ones.
TEST_F(PhysicsWorldTest, KinematicSensorMeetsKinematicSensorsAndStaticColliders) {
    MakeKinematicSensor("Still", {0, 5, 0}, 1.0f);
    MakeWall("Ceiling", {0, 9, 0}, {4, 1, 1});
    Rigidbody& shot = MakeKinematicSensor("Shot", {0, 0, 0});
    shot.SetVelocity({0.0f, 40.0f, 0.0f});
    Step(40);
    EXPECT_EQ(EventsWith("Shot.OnTriggerEnter(Still)").size(), 1u);
    EXPECT_EQ(EventsWith("Still.OnTriggerEnter(Shot)").size(), 1u);
    EXPECT_EQ(EventsWith("Shot.OnTriggerEnter(Ceiling)").size(), 1u);
    EXPECT_EQ(EventsWith("Ceiling.OnTriggerEnter(Shot)").size(), 1u);
    EXPECT_NEAR(shot.Velocity().y, 40.0f, 1e-4f) << "nothing pushes or pulls a kinematic trigger";
    // The full path is 16 units, well past the ceiling at 9, so a result over 15 means neither
    // object held the shot back.
    EXPECT_GT(shot.transform().Position().y, 15.0f);
}

TEST_F(PhysicsWorldTest, SolidKinematicBodyPassesStaticCollidersSilently) {
    MakeWall("Ceiling", {0, 9, 0}, {4, 1, 1});
    Rigidbody& block = MakeBall("Block", {0, 0, 0});
    // The ball's collider stays solid, unlike that of the sensors above; solid and kinematic
    // together is the combination that gets no message from a static collider.
    block.SetIsKinematic(true);
    block.SetVelocity({0.0f, 40.0f, 0.0f});
    Step(40);
    // The streamed text is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(events.empty()) << events.front();
    EXPECT_GT(block.transform().Position().y, 15.0f);
}

TEST_F(PhysicsWorldTest, TriggerEventsAlsoReachTheRigidbodyObjectOfAChildCollider) {
    Rigidbody& shot = MakeKinematicSensor("Shot", {0, 0, 0});
    // The holder's own collider sits 20 units to the side, out of the shot's path, so whatever the
    // holder hears must come through its child.
    Rigidbody& holder = MakeBall("Holder", {20, 5, 0});
    Platform::GameObject& part = holder.gameObject().CreateChild("Part");
    part.transform().SetPosition({0, 5, 0});
    // Writes to the same events list as the fixture's recorders, under the child's own name.
    part.AddComponent<Testing::ContactRecorder>(events, "Part");
    part.AddComponent<Platform::SphereCollider>().SetRadius(1.0f);
    shot.SetVelocity({0.0f, 40.0f, 0.0f});
    Step(40);
    EXPECT_EQ(EventsWith("Part.OnTriggerEnter(Shot)").size(), 1u);
    EXPECT_EQ(EventsWith("Holder.OnTriggerEnter(Shot)").size(), 1u);
    // The shot is told of the collider it touched, on Part, and not of the body's object that also
    // gets the message.
    EXPECT_EQ(EventsWith("Shot.OnTriggerEnter(Part)").size(), 1u);
}

// Where the ball and floor pair is blocked. One such place is enough to keep them apart.
enum class Block { None, Matrix, ExcludeOnBall, ExcludeOnFloor };

struct LayerCase {
    const char* name;
    Block block;
    bool collides;
};

class LayerFilterTest : public PhysicsWorldTest, public testing::WithParamInterface<LayerCase> {};

TEST_P(LayerFilterTest, MatrixAndExcludedLayersDecideWhetherAPairMeets) {
    const LayerCase& layerCase = GetParam();
    Rigidbody& ball = DropBallOnFloor();
    auto* ballShape = ball.gameObject().GetComponent<Platform::SphereCollider>();
    auto* floorShape = floor;
    // Two different layers, so that a mask compared with its own shape's layer, instead of the
    // other shape's, would fail the exclude cases.
    ballShape->SetLayer(3);
    floorShape->SetLayer(7);
    switch (layerCase.block) {
        case Block::None:
            break;
        case Block::Matrix:
            world->Layers().IgnoreLayerCollision(7, 3);
            break;
        case Block::ExcludeOnBall:
            // The mask has one bit per layer, so bit 7 stands for the floor's layer. The floor's
            // mask below names the ball's layer 3 in the same way.
            ballShape->SetExcludeLayers(1u << 7);
            break;
        case Block::ExcludeOnFloor:
            floorShape->SetExcludeLayers(1u << 3);
            break;
    }
    Step(60);
    // One landing gives two entries, as ball and floor both report it. The search text leaves out
    // the names and so matches either side.
    EXPECT_EQ(EventsWith("OnCollisionEnter").size(), layerCase.collides ? 2u : 0u);
    // An unblocked ball ends above the floor's top at 0; a blocked one has dropped through it.
    EXPECT_EQ(ball.transform().Position().y > 0.0f, layerCase.collides);
}

INSTANTIATE_TEST_SUITE_P(Cases, LayerFilterTest,
                         testing::Values(LayerCase{"Open", Block::None, true},
                                         LayerCase{"Matrix", Block::Matrix, false},
                                         LayerCase{"ExcludeOnBall", Block::ExcludeOnBall, false},
                                         LayerCase{"ExcludeOnFloor", Block::ExcludeOnFloor, false}),
                         [](const testing::TestParamInfo<LayerCase>& param) {
                             // The result becomes part of the test's name, so case names must be
                             // unique and made of letters, digits or underscores.
                             return std::string(param.param.name);
                         });

TEST_F(PhysicsWorldTest, LayerMatrixChangeReachesAPairAlreadyResting) {
    Rigidbody& ball = DropBallOnFloor();
    // Without bounce the ball stays on the floor, so a touching contact exists when the matrix
    // changes.
    ball.gameObject().GetComponent<Platform::SphereCollider>()->SetBounciness(0.0f);
    Step(60);
    ASSERT_GT(ball.transform().Position().y, 0.5f);
    // Both shapes are still on layer 0, so the pair to block is 0 with itself. The change has to
    // end a contact that already exists, not just filter new ones.
    world->Layers().IgnoreLayerCollision(0, 0);
    Step(60);
    EXPECT_LT(ball.transform().Position().y, -1.0f);
}

TEST_F(PhysicsWorldTest, FloorSwitchedToTriggerLetsTheBallThroughWithTriggerEvents) {
    Rigidbody& ball = DropBallOnFloor();
    floor->SetIsTrigger(true);
    Step(60);
    EXPECT_TRUE(EventsWith("OnCollision").empty());
    EXPECT_EQ(EventsWith("Ball.OnTriggerEnter(Floor)").size(), 1u);
    // In 0.6 s the ball falls about 10.8 units from y = 3, far below the floor's underside at -1,
    // so the overlap also ends within the run.
    EXPECT_EQ(EventsWith("Ball.OnTriggerExit(Floor)").size(), 1u);
    EXPECT_LT(ball.transform().Position().y, -2.0f);
}

TEST_F(PhysicsWorldTest, TriggerSwitchedToSolidWhileOverlappingMeetsAgainAsACollision) {
    Platform::BoxCollider& zone = MakeWall("Zone", {0, 0, 0}, {4, 4, 1});
    zone.SetIsTrigger(true);
    // The centre at 1.5 lies inside the zone, whose top is at 2, so the two overlap from the first
    // step and still do when the zone turns solid.
    MakeBall("Ball", {0, 1.5f, 0}, 1.0f);
    Step(3);
    ASSERT_EQ(EventsWith("Ball.OnTriggerEnter(Zone)").size(), 1u);
    zone.SetIsTrigger(false);
    Step(3);
    EXPECT_TRUE(EventsWith("OnTriggerExit").empty()) << "the old kind ends without an exit";
    EXPECT_EQ(EventsWith("Ball.OnCollisionEnter(Zone)").size(), 1u);
}

TEST_F(PhysicsWorldTest, DestroyedBodyStopsReportingAndSendsNoExit) {
    Rigidbody& target = MakeBall("Target", {0, 0, 0});
    MakeKinematicSensor("Mine", {0, 0, 0}, 0.5f);
    Step(3);
    ASSERT_EQ(EventsWith("Mine.OnTriggerEnter(Target)").size(), 1u);
    Destroy(target.gameObject());
    Step(5);
    // The search has no receiver name, so it also covers Mine, which still exists but is not told
    // that its partner went away.
    EXPECT_TRUE(EventsWith("OnTriggerExit").empty());
}

TEST_F(PhysicsWorldTest, DestroyedColliderStopsColliding) {
    Rigidbody& ball = DropBallOnFloor();
    // Removes just the collider component; the floor's object stays in the scene.
    Destroy(*floor);
    Step(60);
    EXPECT_TRUE(events.empty()) << events.front();
    EXPECT_LT(ball.transform().Position().y, -2.0f);
}

TEST_F(PhysicsWorldTest, ColliderDestroyedByAnEarlierHandlerGetsNoLaterEvents) {
    // Two sensors enter the same ball in one step; the first handler removes the ball.
    Rigidbody& target = MakeBall("Target", {0, 0, 0});
    MakeKinematicSensor("MineA", {0.2f, 0, 0}, 0.5f);
    MakeKinematicSensor("MineB", {-0.2f, 0, 0}, 0.5f);
    struct Remover final : Platform::Behaviour, Platform::ContactListener {
        void OnTriggerEnter(Platform::Collider&) override {
            // Switches the collider off in the middle of handing out a step's contacts. The other
            // sensor's pair was found in the same step and must now be skipped on both sides.
            gameObject().GetComponent<Platform::SphereCollider>()->SetEnabled(false);
        }
    };
    target.gameObject().AddComponent<Remover>();
    Step(3);
    EXPECT_EQ(EventsWith("Target.OnTriggerEnter").size(), 1u);
    EXPECT_EQ(EventsWith("OnTriggerEnter(Target)").size(), 1u) << "the first pair's other side";
}

// Dispatch follows Box2D's order of the step's touches, with both sides of a pair together.
// Three balls cross a trigger band and land on a floor, two of them in the same steps; the order
// below is the one this scene has always produced, so a change of how contacts are gathered or
// handed out that reorders them shows here.
TEST_F(PhysicsWorldTest, ContactsOfOneStepArriveInBox2DOrderWithBothSidesOfAPairTogether) {
    MakeWall("Floor", {0, -0.5f, 0}, {40, 1, 1});
    MakeWall("Band", {0, 4.0f, 0}, {40, 0.5f, 1}).SetIsTrigger(true);
    // B leads; A and C meet everything in the same steps.
    for (const char* name : {"A", "B", "C"}) {
        // Gives -4, 0 and 4 for A, B and C, far enough apart that the balls never touch one
        // another.
        const float x = static_cast<float>(name[0] - 'B') * 4.0f;
        // B starts one unit lower, which at 20 units/s puts it 0.05 s, or five steps, ahead of the
        // other two.
        MakeBall(name, {x, name[0] == 'B' ? 7.0f : 8.0f, 0}).SetVelocity({0.0f, -20.0f, 0.0f});
    }
    Step(60);
    const std::vector<std::string> expected = {
        "Band.OnTriggerEnter(B)",    "B.OnTriggerEnter(Band)",    "Band.OnTriggerEnter(A)",
        "A.OnTriggerEnter(Band)",    "Band.OnTriggerEnter(C)",    "C.OnTriggerEnter(Band)",
        "Band.OnTriggerExit(B)",     "B.OnTriggerExit(Band)",     "Band.OnTriggerExit(A)",
        "A.OnTriggerExit(Band)",     "Band.OnTriggerExit(C)",     "C.OnTriggerExit(Band)",
        "Floor.OnCollisionEnter(B)", "B.OnCollisionEnter(Floor)", "Floor.OnCollisionEnter(A)",
        "A.OnCollisionEnter(Floor)", "Floor.OnCollisionEnter(C)", "C.OnCollisionEnter(Floor)",
    };
    // Compares the whole list, so an extra or missing message fails as well as a changed order.
    EXPECT_EQ(events, expected);
}

enum class Move { Position, Rotation, Parent };

// One way of moving the plank. hasBody chooses between a Rigidbody and a bare static collider, and
// zoneAt is a spot that the plank reaches only after its move.
struct MoveCase {
    const char* name;
    Move move;
    bool hasBody;
    Vector3 zoneAt;
};

class MovedByHandTest : public PhysicsWorldTest, public testing::WithParamInterface<MoveCase> {};

// A plank at rest is moved by game code onto a small trigger; only its new pose can touch it.
TEST_P(MovedByHandTest, AMoveOfAPlankAtRestReachesItsBodyAtTheNextStep) {
    const MoveCase& param = GetParam();
    MakeKinematicSensor("Zone", param.zoneAt, 0.5f);
    Platform::GameObject& holder = scene->CreateGameObject("Holder");
    Platform::GameObject& plank =
        param.move == Move::Parent ? holder.CreateChild("Plank") : MakeObject("Plank", {0, 0, 0});
    // A child made with CreateChild starts without a recorder, so one is added here; otherwise the
    // plank's own messages would go unrecorded.
    if (param.move == Move::Parent) plank.AddComponent<Testing::ContactRecorder>(events, "Plank");
    Rigidbody* body = param.hasBody ? &plank.AddComponent<Rigidbody>() : nullptr;
    // Reaches 3 units along x but only 0.2 along y. A zone of radius 0.5 at (10, 0) is touched
    // once the plank covers 7 to 13, and one at (0, 2.5) once a quarter turn makes it reach y = 3.
    plank.AddComponent<Platform::BoxCollider>().SetSize({6.0f, 0.4f, 1.0f});
    // Long enough for a resting body to fall asleep, which is asserted below. The move then has to
    // wake it, as a sleeping body would not notice the zone.
    Step(80);
    ASSERT_TRUE(events.empty()) << events.front();
    if (body != nullptr) {
        ASSERT_TRUE(body->IsSleeping());
    }

    switch (param.move) {
        case Move::Position:
            plank.transform().SetPosition({10.0f, 0.0f, 0.0f});
            break;
        case Move::Rotation:
            plank.transform().SetRotation(Platform::Quaternion::AngleAxis(90.0f, {0, 0, 1}));
            break;
        case Move::Parent:
            holder.transform().SetPosition({10.0f, 0.0f, 0.0f});
            break;
    }
    Step(2);
    EXPECT_EQ(EventsWith("Plank.OnTriggerEnter(Zone)").size(), 1u);
    EXPECT_EQ(EventsWith("Zone.OnTriggerEnter(Plank)").size(), 1u);
    if (body != nullptr) {
        EXPECT_FALSE(body->IsSleeping());
    }
    // The body did not drag its object back to where it slept.
    EXPECT_NEAR(plank.transform().Position().x, param.move == Move::Rotation ? 0.0f : 10.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MovedByHandTest,
    testing::Values(MoveCase{"BodyPlaced", Move::Position, true, {10, 0, 0}},
                    MoveCase{"BodyTurned", Move::Rotation, true, {0, 2.5f, 0}},
                    MoveCase{"BodyParentPlaced", Move::Parent, true, {10, 0, 0}},
                    MoveCase{"StaticPlaced", Move::Position, false, {10, 0, 0}},
                    MoveCase{"StaticTurned", Move::Rotation, false, {0, 2.5f, 0}},
                    MoveCase{"StaticParentPlaced", Move::Parent, false, {10, 0, 0}}),
    [](const testing::TestParamInfo<MoveCase>& item) { return std::string(item.param.name); });

}  // namespace
