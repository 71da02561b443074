/*
 * Gives tests a small physics world whose objects write down their own contacts. SetUp fixes the
 * step, then makes the world and an empty scene. The ball, wall and sensor builders go through
 * MakeObject, which attaches a ContactRecorder, so the hooks of all these objects land in one
 * shared list in the order they are called.
 */
#include "support/physics_fixture.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace Testing {

namespace {

std::string NameOf(Platform::Collider& collider) {
    return collider.gameObject().Name();
}

}  // namespace

// Keeps a reference to the list, not a copy, so the list must outlive the recorder.
ContactRecorder::ContactRecorder(std::vector<std::string>& eventLog, std::string recorderLabel)
    : log(eventLog), label(std::move(recorderLabel)) {}

void ContactRecorder::OnCollisionEnter(Platform::Collision& collision) {
    // Velocity is read inside the hook because later steps may change it. Without a Rigidbody, as
    // on a wall, the field keeps its old value; a second contact overwrites the first.
    if (auto* body = gameObject().GetComponent<Platform::Rigidbody>()) {
        velocityInEnter = body->Velocity();
    }
    relativeVelocityInEnter = collision.relativeVelocity;
    // A recorder labelled "Ball" that hits "Wall" logs "Ball.OnCollisionEnter(Wall)".
    log.push_back(label + ".OnCollisionEnter(" + NameOf(*collision.collider) + ")");
}

void ContactRecorder::OnCollisionExit(Platform::Collision& collision) {
    log.push_back(label + ".OnCollisionExit(" + NameOf(*collision.collider) + ")");
}

void ContactRecorder::OnTriggerEnter(Platform::Collider& other) {
    log.push_back(label + ".OnTriggerEnter(" + NameOf(other) + ")");
}

void ContactRecorder::OnTriggerExit(Platform::Collider& other) {
    log.push_back(label + ".OnTriggerExit(" + NameOf(other) + ")");
}

void PhysicsTest::SetUp() {
    EngineTest::SetUp();
    Platform::Time::SetFixedDeltaTime(kFrameSeconds);
    world = std::make_unique<Platform::PhysicsWorld>();
    scene = &LoadTestScene();
}

void PhysicsTest::TearDown() {
    // The world goes while the engine is still up, in the reverse order of SetUp.
    world.reset();
    EngineTest::TearDown();
}

Platform::GameObject& PhysicsTest::MakeObject(const std::string& name, Platform::Vector3 position) {
    Platform::GameObject& object = scene->CreateGameObject(name);
    object.transform().SetPosition(position);
    // The label is the object's name, so two objects with the same name cannot be told apart in
    // the list.
    object.AddComponent<ContactRecorder>(events, name);
    return object;
}

Platform::Rigidbody& PhysicsTest::MakeBall(const std::string& name, Platform::Vector3 position,
                                           float radius) {
    Platform::GameObject& object = MakeObject(name, position);
    auto& body = object.AddComponent<Platform::Rigidbody>();
    object.AddComponent<Platform::SphereCollider>().SetRadius(radius);
    return body;
}

Platform::BoxCollider& PhysicsTest::MakeWall(const std::string& name, Platform::Vector3 position,
                                             Platform::Vector3 size) {
    // No Rigidbody is added, which is what makes the wall static.
    auto& box = MakeObject(name, position).AddComponent<Platform::BoxCollider>();
    box.SetSize(size);
    return box;
}

Platform::Rigidbody& PhysicsTest::MakeKinematicSensor(const std::string& name,
                                                      Platform::Vector3 position, float radius) {
    Platform::GameObject& object = MakeObject(name, position);
    auto& body = object.AddComponent<Platform::Rigidbody>();
    body.SetIsKinematic(true);
    auto& sphere = object.AddComponent<Platform::SphereCollider>();
    sphere.SetRadius(radius);
    // As a trigger it reports overlaps through the trigger hooks and does not push other bodies.
    sphere.SetIsTrigger(true);
    return body;
}

}  // namespace Testing
