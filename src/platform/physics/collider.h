#pragma once

#include <cstdint>

#include "platform/core/behaviour.h"
#include "platform/core/vector.h"

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace Platform {

class PhysicsWorld;
class Rigidbody;

/// Where a collider sits on the body it is attached to, in the body's frame.
struct ColliderPlacement {
    Vector2 offset;
    float angleRadians = 0.0f;
    Vector3 scale = Vector3::One();
};

/// A shape in the plane z = 0. While live it is attached to the nearest live Rigidbody on its
/// object or a parent; with none it gets a static body of its own. Its pose relative to that
/// body is read when it is attached (enabled, or the body comes or goes). Its size follows a
/// change of the scale of its static object or of its body's object at the next step; a scale
/// change of a child collider's own object under a body is not followed.
class Collider : public Behaviour {
public:
    ~Collider() override;

    bool IsTrigger() const { return isTrigger; }
    /// Rebuilds the shape: a pair already touching is met again, as the new kind, at the next
    /// step, and the old kind sends no exit.
    void SetIsTrigger(bool trigger);

    /// 0..31; other values are clamped.
    int Layer() const { return layer; }
    void SetLayer(int newLayer);
    /// Layers this collider never touches, whatever the matrix says.
    uint32_t ExcludeLayers() const { return excludeLayers; }
    void SetExcludeLayers(uint32_t layers);

    /// Shape centre in the object's local space.
    Vector3 Center() const { return center; }
    void SetCenter(Vector3 localCenter);
    /// Box2D mixing: the larger bounciness and the geometric mean of frictions win.
    float Bounciness() const { return bounciness; }
    void SetBounciness(float value);
    float Friction() const { return friction; }
    void SetFriction(float value);

    /// The body this collider moves with, or null for a static collider or when not live.
    Rigidbody* AttachedRigidbody() const;

protected:
    /// Adds this shape to `body` with the material already in `definition`.
    virtual b2Fixture* CreateShape(b2Body& body, b2FixtureDef& definition,
                                   const ColliderPlacement& placement) const = 0;
    /// Call after a change of the shape's size.
    void RebuildShape();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    bool isTrigger = false;
    int layer = 0;
    uint32_t excludeLayers = 0;
    Vector3 center;
    float bounciness = 0.0f;
    float friction = 0.6f;

    // Set by the world.
    PhysicsWorld* world = nullptr;
    b2Fixture* fixture = nullptr;
    b2Body* staticBody = nullptr;
    Rigidbody* attachedBody = nullptr;
    /// The lossy scale the shape was sized with.
    Vector3 builtScale = Vector3::One();
    /// A static root object's transform version its body was last placed from.
    bool isPoseSynced = false;
    unsigned syncedVersion = 0;
};

/// A circle of `radius` scaled by the transform's lossy scale x.
class SphereCollider final : public Collider {
public:
    float Radius() const { return radius; }
    void SetRadius(float newRadius);

protected:
    b2Fixture* CreateShape(b2Body& body, b2FixtureDef& definition,
                           const ColliderPlacement& placement) const override;

private:
    float radius = 0.5f;
};

/// A rectangle of `size` (x, y; z ignored) scaled by the transform's lossy scale.
class BoxCollider final : public Collider {
public:
    Vector3 Size() const { return size; }
    void SetSize(Vector3 newSize);

protected:
    b2Fixture* CreateShape(b2Body& body, b2FixtureDef& definition,
                           const ColliderPlacement& placement) const override;

private:
    Vector3 size = Vector3::One();
};

}  // namespace Platform
