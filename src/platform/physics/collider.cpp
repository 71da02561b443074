#include "platform/physics/collider.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/physics_world.h"

namespace Platform {

namespace {

// Box2D rejects degenerate shapes; keep a sliver instead.
constexpr float kMinimumExtent = 0.001f;

}  // namespace

Collider::~Collider() {
    if (world != nullptr) world->RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger == trigger) return;
    isTrigger = trigger;
    // A rebuild rather than b2Fixture::SetSensor: with SetSensor a pair already touching keeps its
    // contact, so it would leave as a trigger without ever having entered as one.
    RebuildShape();
}

void Collider::SetLayer(int newLayer) {
    layer = std::clamp(newLayer, 0, 31);
    if (world != nullptr) world->RefilterCollider(*this);
}

void Collider::SetExcludeLayers(uint32_t layers) {
    excludeLayers = layers;
    if (world != nullptr) world->RefilterCollider(*this);
}

void Collider::SetCenter(Vector3 localCenter) {
    center = localCenter;
    RebuildShape();
}

void Collider::SetBounciness(float value) {
    bounciness = std::max(0.0f, value);
    if (fixture != nullptr) fixture->SetRestitution(bounciness);
}

void Collider::SetFriction(float value) {
    friction = std::max(0.0f, value);
    if (fixture != nullptr) fixture->SetFriction(friction);
}

Rigidbody* Collider::AttachedRigidbody() const {
    return attachedBody;
}

void Collider::RebuildShape() {
    if (world != nullptr) world->RebuildCollider(*this);
}

void Collider::OnEnable() {
    if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->AddCollider(*this);
}

void Collider::OnDisable() {
    if (world != nullptr) world->RemoveCollider(*this);
}

namespace {

/// The collider's centre in the body's frame.
b2Vec2 CentreOnBody(Vector3 center, const ColliderPlacement& placement) {
    const float x = center.x * placement.scale.x;
    const float y = center.y * placement.scale.y;
    const float c = std::cos(placement.angleRadians);
    const float s = std::sin(placement.angleRadians);
    return {placement.offset.x + c * x - s * y, placement.offset.y + s * x + c * y};
}

}  // namespace

void SphereCollider::SetRadius(float newRadius) {
    radius = std::max(0.0f, newRadius);
    RebuildShape();
}

b2Fixture* SphereCollider::CreateShape(b2Body& body, b2FixtureDef& definition,
                                       const ColliderPlacement& placement) const {
    b2CircleShape shape;
    shape.m_p = CentreOnBody(Center(), placement);
    shape.m_radius = std::max(kMinimumExtent, radius * std::fabs(placement.scale.x));
    definition.shape = &shape;
    return body.CreateFixture(&definition);
}

void BoxCollider::SetSize(Vector3 newSize) {
    size = {std::max(0.0f, newSize.x), std::max(0.0f, newSize.y), std::max(0.0f, newSize.z)};
    RebuildShape();
}

b2Fixture* BoxCollider::CreateShape(b2Body& body, b2FixtureDef& definition,
                                    const ColliderPlacement& placement) const {
    b2PolygonShape shape;
    const float halfWidth = std::max(kMinimumExtent, 0.5f * size.x * std::fabs(placement.scale.x));
    const float halfHeight = std::max(kMinimumExtent, 0.5f * size.y * std::fabs(placement.scale.y));
    shape.SetAsBox(halfWidth, halfHeight, CentreOnBody(Center(), placement),
                   placement.angleRadians);
    definition.shape = &shape;
    return body.CreateFixture(&definition);
}

}  // namespace Platform
