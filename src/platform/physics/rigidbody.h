#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/vector.h"

class b2Body;

namespace Platform {

class PhysicsWorld;

enum class ForceMode {
    Force,           // per second, divided by mass
    Acceleration,    // per second
    Impulse,         // at once, divided by mass
    VelocityChange,  // at once
};

/// A dynamic or kinematic body in the plane z = 0. It exists in Box2D while the component is
/// live; its colliders are those on its object and children that have no nearer Rigidbody.
/// Velocity per step, in order: AddForce effects, gravity (if useGravity), then drag as
/// v *= max(0, 1 - drag * dt). Box2D's own damping is not used.
class Rigidbody final : public Behaviour {
public:
    ~Rigidbody() override;

    /// z is ignored. Setting takes effect at once; AddForce effects show after the next step.
    Vector3 Velocity() const;
    void SetVelocity(Vector3 velocity);
    /// Radians per second about z.
    float AngularVelocity() const;
    void SetAngularVelocity(float radiansPerSecond);

    float Drag() const { return drag; }
    void SetDrag(float value) { drag = value < 0.0f ? 0.0f : value; }
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float value) { angularDrag = value < 0.0f ? 0.0f : value; }
    /// Only applies the world's gravity (zero unless set); the game's own gravity reads it too.
    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool use) { useGravity = use; }

    float Mass() const { return mass; }
    /// Values at or below zero are ignored.
    void SetMass(float value);
    bool IsKinematic() const { return isKinematic; }
    void SetIsKinematic(bool kinematic);
    bool FreezeRotation() const { return freezeRotation; }
    void SetFreezeRotation(bool freeze);

    /// Resting: Box2D stopped stepping the body until something touches, pushes or moves it.
    bool IsSleeping() const;

    /// Stored and applied at the next step; ignored on kinematic bodies.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    /// Kinematic bodies sweep to `position` during the next step (touching what lies between);
    /// dynamic ones are placed there before it.
    void MovePosition(Vector3 position);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    float mass = 1.0f;
    bool isKinematic = false;
    bool freezeRotation = false;

    Vector2 velocity;
    float angularVelocity = 0.0f;
    Vector2 pendingPerSecond;
    Vector2 pendingPerStep;
    bool hasMoveTarget = false;
    Vector2 moveTarget;

    // Set by the world.
    PhysicsWorld* world = nullptr;
    b2Body* body = nullptr;
    Vector2 writtenPosition;
    float writtenAngle = 0.0f;
    /// The object's own scale when its shapes were last sized.
    Vector3 writtenScale = Vector3::One();
    /// The transform as the last write-back left it (root objects only): while its version
    /// holds, the step has nothing to hand to the body.
    bool isPoseSynced = false;
    unsigned syncedVersion = 0;
    Quaternion syncedRotation;
};

}  // namespace Platform
