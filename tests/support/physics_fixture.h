#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/vector.h"
#include "platform/physics/contact_listener.h"
#include "support/engine_fixture.h"

namespace Platform {
class BoxCollider;
class GameObject;
class PhysicsWorld;
class Rigidbody;
class Scene;
class SphereCollider;
}  // namespace Platform

namespace Testing {

/// Records contact hooks into the test's event list as "label.OnTriggerEnter(Other)", and the
/// own body's velocity as read inside the last OnCollisionEnter.
class ContactRecorder : public Platform::Behaviour, public Platform::ContactListener {
public:
    ContactRecorder(std::vector<std::string>& eventLog, std::string recorderLabel);

    void OnCollisionEnter(Platform::Collision& collision) override;
    void OnCollisionExit(Platform::Collision& collision) override;
    void OnTriggerEnter(Platform::Collider& other) override;
    void OnTriggerExit(Platform::Collider& other) override;

    Platform::Vector3 velocityInEnter;
    Platform::Vector3 relativeVelocityInEnter;

private:
    std::vector<std::string>& log;
    std::string label;
};

/// An EngineTest with a PhysicsWorld, a loaded empty scene and a 0.01 s fixed step (one step per
/// frame of the driver).
class PhysicsTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// A root object with a ContactRecorder labelled with its name.
    Platform::GameObject& MakeObject(const std::string& name, Platform::Vector3 position);
    /// A dynamic ball with a SphereCollider.
    Platform::Rigidbody& MakeBall(const std::string& name, Platform::Vector3 position,
                                  float radius = 1.0f);
    /// A static box.
    Platform::BoxCollider& MakeWall(const std::string& name, Platform::Vector3 position,
                                    Platform::Vector3 size);
    /// A kinematic sensor ball.
    Platform::Rigidbody& MakeKinematicSensor(const std::string& name, Platform::Vector3 position,
                                             float radius = 0.25f);

    std::unique_ptr<Platform::PhysicsWorld> world;
    Platform::Scene* scene = nullptr;
};

}  // namespace Testing
