#pragma once

#include "platform/core/vector.h"

namespace Platform {

class Collider;
class Rigidbody;

/// What a collision handler learns about the other side.
struct Collision {
    /// The other side's collider and its body (null for a static collider).
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    /// This side's velocity minus the other's, taken when the touch began (before the response).
    Vector3 relativeVelocity;
};

/// Contact hooks. A component receives them by deriving from both Behaviour and this interface:
///   class Ball : public Platform::Behaviour, public Platform::ContactListener { ... };
/// They run after the physics step that found the touch, so velocities read in them are already
/// after the response. Like the rest of the engine, they also reach disabled components.
/// Collision hooks go to the Rigidbody's object (or a static collider's own object); trigger
/// hooks go to the objects of both colliders and to each one's Rigidbody object. Leaving an
/// overlap by being disabled, switched off or destroyed sends no exit.
/// Handlers may move, create, enable or destroy anything; they run outside the Box2D step.
class ContactListener {
public:
    virtual ~ContactListener() = default;
    virtual void OnCollisionEnter(Collision& collision) { (void)collision; }
    virtual void OnCollisionExit(Collision& collision) { (void)collision; }
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
};

}  // namespace Platform
