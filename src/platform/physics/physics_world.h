#pragma once

#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/handle.h"
#include "platform/core/vector.h"
#include "platform/physics/physics_layers.h"

class b2Body;
class b2World;

namespace Platform {

class Collider;
class Engine;
class Rigidbody;

/// The Box2D world of the booted engine. Inside each fixed step, after FixedUpdate: transforms
/// moved by hand are handed to their bodies, stored forces, gravity and drag are applied, Box2D
/// steps by Time::FixedDeltaTime() (0 runs nothing), poses are written back, and the contacts
/// gathered during the step are dispatched (see ContactListener).
///
/// One world per booted engine: construct it after Engine::Boot and before scenes with bodies
/// load, destroy it before Engine::Shutdown. Units are world units. Box2D caps a body's travel
/// at b2_maxTranslation (2 units) per step, so speeds above 2 / FixedDeltaTime are clamped
/// (200 units/s at a 0.01 s step, 100 at 0.02 s).
class PhysicsWorld final : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The world of the booted engine, or null.
    static PhysicsWorld* Current();

    PhysicsLayers& Layers() { return layers; }
    /// Added to bodies with useGravity each step; zero by default (the game applies its own).
    Vector3 Gravity() const { return gravity; }
    void SetGravity(Vector3 value) { gravity = value; }

    void OnFixedStep() override;
    /// One step of `seconds` and its dispatch; what OnFixedStep runs.
    void Simulate(float seconds);

    // Component side.
    void AddBody(Rigidbody& rigidbody);
    void RemoveBody(Rigidbody& rigidbody);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void RebuildCollider(Collider& collider);
    void RefreshMass(Rigidbody& rigidbody);
    void RefreshBodyType(Rigidbody& rigidbody);
    void RefilterCollider(Collider& collider);

    /// Recorded by the Box2D listener; dispatched after the step.
    struct ContactEvent {
        Handle<Collider> a;
        Handle<Collider> b;
        bool isBegin = true;
        bool isSensor = false;
        Vector2 velocityA;
        Vector2 velocityB;
    };
    void Record(const ContactEvent& event);
    bool ShouldCollide(const Collider& a, const Collider& b) const;

private:
    class Callbacks;

    void AttachCollider(Collider& collider);
    void DetachCollider(Collider& collider);
    void ReattachAround(Rigidbody& rigidbody);
    /// Rebuilds every shape attached to `rigidbody` from the current scales.
    void RebuildShapesOf(Rigidbody& rigidbody);
    /// The Box2D body type (b2BodyType) that gives `rigidbody` the engine's contact rules.
    int BodyTypeFor(const Rigidbody& rigidbody) const;
    void SyncTransforms();
    void ApplyVelocityChanges(float seconds);
    void WriteBackPoses();
    void Dispatch(const std::vector<ContactEvent>& batch);
    void RefilterAll();

    Engine* engine = nullptr;
    std::unique_ptr<b2World> box2d;
    std::unique_ptr<Callbacks> callbacks;
    PhysicsLayers layers;
    unsigned appliedLayersVersion = 0;
    Vector3 gravity;
    std::vector<Rigidbody*> bodies;
    std::vector<Collider*> colliders;
    std::vector<ContactEvent> pending;
    std::vector<ContactEvent> dispatching;
    bool isDispatching = false;
    /// Per component type seen in a dispatch: is it a ContactListener (see IsListener).
    std::vector<std::pair<const std::type_info*, bool>> listenerTypes;
    // Box2D reports the end of touches while we take bodies and shapes away; the engine does not.
    bool isEditing = false;

    static PhysicsWorld* current;
};

}  // namespace Platform
