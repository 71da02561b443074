#include "platform/physics/rigidbody.h"

#include <box2d/box2d.h>

#include "platform/physics/physics_world.h"

namespace Platform {

Rigidbody::~Rigidbody() {
    if (world != nullptr) world->RemoveBody(*this);
}

Vector3 Rigidbody::Velocity() const {
    if (body == nullptr) return velocity;
    const b2Vec2& current = body->GetLinearVelocity();
    return {current.x, current.y, 0.0f};
}

void Rigidbody::SetVelocity(Vector3 newVelocity) {
    velocity = newVelocity.XY();
    if (body != nullptr) body->SetLinearVelocity({velocity.x, velocity.y});
}

float Rigidbody::AngularVelocity() const {
    return body != nullptr ? body->GetAngularVelocity() : angularVelocity;
}

void Rigidbody::SetAngularVelocity(float radiansPerSecond) {
    angularVelocity = radiansPerSecond;
    if (body != nullptr) body->SetAngularVelocity(radiansPerSecond);
}

bool Rigidbody::IsSleeping() const {
    return body != nullptr && !body->IsAwake();
}

void Rigidbody::SetMass(float value) {
    if (!(value > 0.0f)) return;
    mass = value;
    if (world != nullptr) world->RefreshMass(*this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (isKinematic == kinematic) return;
    isKinematic = kinematic;
    pendingPerSecond = {};
    pendingPerStep = {};
    if (world != nullptr) world->RefreshBodyType(*this);
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    freezeRotation = freeze;
    if (world != nullptr) world->RefreshBodyType(*this);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (isKinematic) return;
    const Vector2 planar = force.XY();
    switch (mode) {
        case ForceMode::Force:
            pendingPerSecond += planar / mass;
            break;
        case ForceMode::Acceleration:
            pendingPerSecond += planar;
            break;
        case ForceMode::Impulse:
            pendingPerStep += planar / mass;
            break;
        case ForceMode::VelocityChange:
            pendingPerStep += planar;
            break;
    }
}

void Rigidbody::MovePosition(Vector3 position) {
    hasMoveTarget = true;
    moveTarget = position.XY();
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (world != nullptr) world->RemoveBody(*this);
}

}  // namespace Platform
