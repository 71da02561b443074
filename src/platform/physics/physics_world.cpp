#include "platform/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>
#include <typeinfo>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact_listener.h"
#include "platform/physics/rigidbody.h"

namespace Platform {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// The engine's bounce threshold: slower impacts do not bounce (Box2D's default is 1).
constexpr float kBounceThresholdSpeed = 2.0f;
constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;

b2Vec2 ToB2(Vector2 value) {
    return {value.x, value.y};
}
Vector2 FromB2(const b2Vec2& value) {
    return {value.x, value.y};
}

float AngleOf(const Transform& transform) {
    float degrees = transform.EulerAngles().z;
    if (degrees > 180.0f) degrees -= 360.0f;
    return degrees / kDegreesPerRadian;
}

Vector2 RotateBy(Vector2 value, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {c * value.x - s * value.y, s * value.x + c * value.y};
}

Collider* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider*>(fixture->GetUserData().pointer);
}

bool IsUnder(const GameObject& object, const GameObject& ancestor) {
    for (const GameObject* at = &object; at != nullptr; at = at->Parent()) {
        if (at == &ancestor) return true;
    }
    return false;
}

/// The nearest Rigidbody on the object or a parent that has a body.
Rigidbody* LiveBodyFor(const GameObject& object) {
    for (const GameObject* at = &object; at != nullptr; at = at->Parent()) {
        for (size_t i = 0; i < at->ComponentCount(); ++i) {
            auto* rigidbody = dynamic_cast<Rigidbody*>(&at->ComponentAt(i));
            if (rigidbody != nullptr && rigidbody->IsActiveAndEnabled()) return rigidbody;
        }
    }
    return nullptr;
}

/// Whether components of each type seen so far are contact listeners. A failed cross-cast
/// walks the whole class tree and compares type names, for every component on every contact.
using ListenerTypes = std::vector<std::pair<const std::type_info*, bool>>;

bool IsListener(ListenerTypes& known, const Behaviour& component) {
    // By address: one type may have two type_info objects across libraries; that only costs
    // a second entry.
    const std::type_info* type = &typeid(component);
    for (const auto& [seen, isListener] : known) {
        if (seen == type) return isListener;
    }
    const bool isListener = dynamic_cast<const ContactListener*>(&component) != nullptr;
    known.emplace_back(type, isListener);
    return isListener;
}

template <class Fn>
void ForEachListener(ListenerTypes& known, GameObject& object, Fn&& call) {
    // By index: a handler may add components.
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Behaviour& component = object.ComponentAt(i);
        if (component.IsDestroyed() || !IsListener(known, component)) continue;
        if (auto* listener = dynamic_cast<ContactListener*>(&component)) call(*listener);
    }
}

}  // namespace

/// Box2D calls these inside Step; they only record.
class PhysicsWorld::Callbacks final : public b2ContactListener, public b2ContactFilter {
public:
    explicit Callbacks(PhysicsWorld& owner) : world(owner) {}

    void BeginContact(b2Contact* contact) override { Note(*contact, true); }
    void EndContact(b2Contact* contact) override { Note(*contact, false); }
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override {
        return world.ShouldCollide(*ColliderOf(fixtureA), *ColliderOf(fixtureB));
    }

private:
    void Note(b2Contact& contact, bool isBegin) {
        if (world.isEditing) return;
        b2Fixture* fixtureA = contact.GetFixtureA();
        b2Fixture* fixtureB = contact.GetFixtureB();
        ContactEvent event;
        event.a = ColliderOf(fixtureA);
        event.b = ColliderOf(fixtureB);
        event.isBegin = isBegin;
        event.isSensor = fixtureA->IsSensor() || fixtureB->IsSensor();
        event.velocityA = FromB2(fixtureA->GetBody()->GetLinearVelocity());
        event.velocityB = FromB2(fixtureB->GetBody()->GetLinearVelocity());
        world.Record(event);
    }

    PhysicsWorld& world;
};

// Not run state: set and cleared by the lifetime of the one it points at.
PhysicsWorld* PhysicsWorld::current = nullptr;

PhysicsWorld::PhysicsWorld() {
    assert(Engine::IsBooted() && "boot the engine before making its PhysicsWorld");
    assert(current == nullptr && "one PhysicsWorld per engine: destroy the old one first");
    if (!Engine::IsBooted() || current != nullptr) {
        LOG_ERROR("physics", "PhysicsWorld not started: no engine, or one is running already");
        return;
    }
    box2d = std::make_unique<b2World>(b2Vec2(0.0f, 0.0f));
    callbacks = std::make_unique<Callbacks>(*this);
    box2d->SetContactListener(callbacks.get());
    box2d->SetContactFilter(callbacks.get());
    appliedLayersVersion = layers.Version();
    engine = &Engine::Current();
    engine->AddSystem(*this);
    current = this;
}

PhysicsWorld::~PhysicsWorld() {
    if (current == this) current = nullptr;
    // Components may outlive the world; they must not reach for freed bodies.
    for (Rigidbody* rigidbody : bodies) {
        rigidbody->world = nullptr;
        rigidbody->body = nullptr;
    }
    for (Collider* collider : colliders) {
        collider->world = nullptr;
        collider->fixture = nullptr;
        collider->staticBody = nullptr;
        collider->attachedBody = nullptr;
    }
    isEditing = true;
    box2d.reset();
    if (engine != nullptr && Engine::IsBooted() && &Engine::Current() == engine) {
        engine->RemoveSystem(*this);
    }
}

PhysicsWorld* PhysicsWorld::Current() {
    if (current == nullptr || !Engine::IsBooted() || &Engine::Current() != current->engine) {
        return nullptr;
    }
    return current;
}

void PhysicsWorld::OnFixedStep() {
    Simulate(Time::FixedDeltaTime());
}

void PhysicsWorld::Simulate(float seconds) {
    if (!box2d || seconds <= 0.0f) return;
    if (layers.Version() != appliedLayersVersion) RefilterAll();
    SyncTransforms();
    ApplyVelocityChanges(seconds);
    box2d->Step(seconds, kVelocityIterations, kPositionIterations);
    for (Rigidbody* rigidbody : bodies) {
        if (rigidbody->hasMoveTarget && rigidbody->isKinematic) {
            rigidbody->body->SetLinearVelocity(ToB2(rigidbody->velocity));
        }
        rigidbody->hasMoveTarget = false;
    }
    WriteBackPoses();
    if (isDispatching) {
        // A handler stepped the world; the outer dispatch still walks `dispatching`.
        std::vector<ContactEvent> batch;
        batch.swap(pending);
        Dispatch(batch);
        return;
    }
    // Two buffers that keep their capacity: a step allocates nothing once they have grown.
    dispatching.swap(pending);
    isDispatching = true;
    Dispatch(dispatching);
    isDispatching = false;
    dispatching.clear();
}

void PhysicsWorld::AddBody(Rigidbody& rigidbody) {
    if (!box2d || rigidbody.body != nullptr) return;
    Transform& transform = rigidbody.transform();
    b2BodyDef definition;
    definition.type = static_cast<b2BodyType>(BodyTypeFor(rigidbody));
    definition.allowSleep = !rigidbody.isKinematic;
    definition.position = ToB2(transform.Position().XY());
    definition.angle = AngleOf(transform);
    definition.linearVelocity = ToB2(rigidbody.velocity);
    definition.angularVelocity = rigidbody.angularVelocity;
    definition.fixedRotation = rigidbody.freezeRotation;
    definition.userData.pointer = reinterpret_cast<uintptr_t>(&rigidbody);
    rigidbody.body = box2d->CreateBody(&definition);
    rigidbody.world = this;
    rigidbody.writtenPosition = FromB2(definition.position);
    rigidbody.writtenAngle = definition.angle;
    rigidbody.writtenScale = transform.LocalScale();
    rigidbody.isPoseSynced = false;
    bodies.push_back(&rigidbody);
    ReattachAround(rigidbody);
    RefreshBodyType(rigidbody);
}

void PhysicsWorld::RemoveBody(Rigidbody& rigidbody) {
    auto found = std::find(bodies.begin(), bodies.end(), &rigidbody);
    if (found == bodies.end()) return;
    bodies.erase(found);
    std::vector<Collider*> orphans;
    for (Collider* collider : colliders) {
        if (collider->attachedBody != &rigidbody) continue;
        collider->fixture = nullptr;  // goes with the body
        collider->attachedBody = nullptr;
        orphans.push_back(collider);
    }
    rigidbody.velocity = FromB2(rigidbody.body->GetLinearVelocity());
    rigidbody.angularVelocity = rigidbody.body->GetAngularVelocity();
    // A body that leaves the world drops what was added for its next step; a pooled object
    // must not start its next life with the last one's impulse.
    rigidbody.pendingPerSecond = {};
    rigidbody.pendingPerStep = {};
    rigidbody.hasMoveTarget = false;
    isEditing = true;
    box2d->DestroyBody(rigidbody.body);
    isEditing = false;
    rigidbody.body = nullptr;
    rigidbody.world = nullptr;
    // Colliders still live fall back to a parent's body or become static.
    for (Collider* collider : orphans) AttachCollider(*collider);
}

void PhysicsWorld::AddCollider(Collider& collider) {
    if (!box2d || collider.world == this) return;
    collider.world = this;
    colliders.push_back(&collider);
    AttachCollider(collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    auto found = std::find(colliders.begin(), colliders.end(), &collider);
    if (found == colliders.end()) return;
    DetachCollider(collider);
    colliders.erase(found);
    collider.world = nullptr;
}

void PhysicsWorld::RebuildCollider(Collider& collider) {
    if (collider.world != this) return;
    DetachCollider(collider);
    AttachCollider(collider);
}

void PhysicsWorld::AttachCollider(Collider& collider) {
    Transform& transform = collider.transform();
    const Vector2 position = transform.Position().XY();
    const float angle = AngleOf(transform);
    ColliderPlacement placement;
    placement.scale = transform.LossyScale();
    b2Body* body = nullptr;
    Rigidbody* rigidbody = LiveBodyFor(collider.gameObject());
    if (rigidbody != nullptr && rigidbody->body != nullptr) {
        body = rigidbody->body;
        // Relative to the body's transform, not its Box2D pose: a move by hand since the last
        // step has not reached Box2D yet, and the shape would keep that offset for good.
        const Transform& bodyTransform = rigidbody->transform();
        const float bodyAngle = AngleOf(bodyTransform);
        placement.offset = RotateBy(position - bodyTransform.Position().XY(), -bodyAngle);
        placement.angleRadians = angle - bodyAngle;
    } else {
        rigidbody = nullptr;
        b2BodyDef definition;
        definition.type = b2_staticBody;
        definition.position = ToB2(position);
        definition.angle = angle;
        body = box2d->CreateBody(&definition);
        collider.staticBody = body;
    }
    b2FixtureDef definition;
    definition.density = 1.0f;
    definition.friction = collider.friction;
    definition.restitution = collider.bounciness;
    definition.restitutionThreshold = kBounceThresholdSpeed;
    definition.isSensor = collider.isTrigger;
    definition.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
    collider.builtScale = placement.scale;
    collider.isPoseSynced = false;
    collider.fixture = collider.CreateShape(*body, definition, placement);
    collider.attachedBody = rigidbody;
    if (rigidbody != nullptr) RefreshBodyType(*rigidbody);
}

void PhysicsWorld::DetachCollider(Collider& collider) {
    isEditing = true;
    if (collider.staticBody != nullptr) {
        box2d->DestroyBody(collider.staticBody);
    } else if (collider.fixture != nullptr) {
        collider.fixture->GetBody()->DestroyFixture(collider.fixture);
    }
    isEditing = false;
    Rigidbody* rigidbody = collider.attachedBody;
    collider.fixture = nullptr;
    collider.staticBody = nullptr;
    collider.attachedBody = nullptr;
    if (rigidbody != nullptr) RefreshBodyType(*rigidbody);
}

void PhysicsWorld::ReattachAround(Rigidbody& rigidbody) {
    // A copy: reattaching does not change the list, but keep the loop obviously safe.
    const std::vector<Collider*> all = colliders;
    for (Collider* collider : all) {
        if (!IsUnder(collider->gameObject(), rigidbody.gameObject())) continue;
        if (LiveBodyFor(collider->gameObject()) != &rigidbody) continue;
        DetachCollider(*collider);
        AttachCollider(*collider);
    }
}

void PhysicsWorld::RebuildShapesOf(Rigidbody& rigidbody) {
    const std::vector<Collider*> all = colliders;
    for (Collider* collider : all) {
        if (collider->attachedBody == &rigidbody) RebuildCollider(*collider);
    }
}

void PhysicsWorld::RefreshMass(Rigidbody& rigidbody) {
    b2Body* body = rigidbody.body;
    if (body == nullptr || body->GetType() != b2_dynamicBody) return;
    body->ResetMassData();
    b2MassData data;
    body->GetMassData(&data);
    // Shapes give the centre and the spread of the mass; the component gives its amount.
    if (data.mass > 0.0f) data.I *= rigidbody.mass / data.mass;
    data.mass = rigidbody.mass;
    body->SetMassData(&data);
}

// Box2D creates no contact between two bodies that are not dynamic, but the engine's triggers
// report kinematic bodies against static and kinematic colliders. A kinematic body whose shapes
// are all sensors can never push or be pushed, so it runs as a dynamic body that the world keeps
// on its set velocity: forces, gravity and drag skip it (ApplyVelocityChanges) and sensors get
// no contact response.
int PhysicsWorld::BodyTypeFor(const Rigidbody& rigidbody) const {
    if (!rigidbody.isKinematic) return b2_dynamicBody;
    for (const Collider* collider : colliders) {
        if (collider->attachedBody == &rigidbody && !collider->isTrigger) return b2_kinematicBody;
    }
    return b2_dynamicBody;
}

void PhysicsWorld::RefreshBodyType(Rigidbody& rigidbody) {
    b2Body* body = rigidbody.body;
    if (body == nullptr) return;
    const auto type = static_cast<b2BodyType>(BodyTypeFor(rigidbody));
    if (body->GetType() != type) {
        // Box2D drops the body's contacts here; they are found again at the next step.
        isEditing = true;
        body->SetType(type);
        isEditing = false;
    }
    body->SetSleepingAllowed(!rigidbody.isKinematic);
    body->SetFixedRotation(rigidbody.freezeRotation);
    RefreshMass(rigidbody);
}

void PhysicsWorld::RefilterCollider(Collider& collider) {
    if (collider.fixture != nullptr) collider.fixture->Refilter();
}

void PhysicsWorld::RefilterAll() {
    for (Collider* collider : colliders) RefilterCollider(*collider);
    appliedLayersVersion = layers.Version();
}

void PhysicsWorld::Record(const ContactEvent& event) {
    pending.push_back(event);
}

bool PhysicsWorld::ShouldCollide(const Collider& a, const Collider& b) const {
    if (!layers.CanCollide(a.layer, b.layer)) return false;
    if ((a.excludeLayers & (1u << b.layer)) != 0) return false;
    return (b.excludeLayers & (1u << a.layer)) == 0;
}

void PhysicsWorld::SyncTransforms() {
    for (Rigidbody* rigidbody : bodies) {
        Transform& transform = rigidbody->transform();
        const bool isRoot = transform.Parent() == nullptr;
        // Untouched since the last write-back: nothing to hand over. A child's world pose also
        // follows its parents, whose changes its own version does not see.
        const bool isKnownRoot = isRoot && rigidbody->isPoseSynced;
        if (isKnownRoot && transform.ChangeVersion() == rigidbody->syncedVersion) continue;
        // A body's object that changed size (a ball launched as another type) resizes its
        // shapes; compared on the local scale, which costs nothing per step.
        if (!(transform.LocalScale() == rigidbody->writtenScale)) {
            rigidbody->writtenScale = transform.LocalScale();
            RebuildShapesOf(*rigidbody);
        }
        const Vector2 position = transform.Position().XY();
        // Most moves by hand are translations: the angle of an unchanged rotation is known.
        const float angle = isKnownRoot && transform.LocalRotation() == rigidbody->syncedRotation
                                ? rigidbody->writtenAngle
                                : AngleOf(transform);
        if (position == rigidbody->writtenPosition && angle == rigidbody->writtenAngle) continue;
        rigidbody->body->SetTransform(ToB2(position), angle);
        rigidbody->body->SetAwake(true);
        rigidbody->writtenPosition = position;
        rigidbody->writtenAngle = angle;
    }
    for (Collider* collider : colliders) {
        if (collider->staticBody == nullptr) continue;
        Transform& transform = collider->transform();
        const bool isRoot = transform.Parent() == nullptr;
        if (isRoot && collider->isPoseSynced &&
            transform.ChangeVersion() == collider->syncedVersion) {
            continue;
        }
        if (!(transform.LossyScale() == collider->builtScale)) {
            RebuildCollider(*collider);
        }
        b2Body* body = collider->staticBody;
        collider->isPoseSynced = isRoot;
        collider->syncedVersion = transform.ChangeVersion();
        const b2Vec2 position = ToB2(transform.Position().XY());
        const float angle = AngleOf(transform);
        if (position == body->GetPosition() && angle == body->GetAngle()) continue;
        body->SetTransform(position, angle);
    }
}

void PhysicsWorld::ApplyVelocityChanges(float seconds) {
    for (Rigidbody* rigidbody : bodies) {
        b2Body* body = rigidbody->body;
        const Vector2 perSecond = rigidbody->pendingPerSecond;
        const Vector2 perStep = rigidbody->pendingPerStep;
        rigidbody->pendingPerSecond = {};
        rigidbody->pendingPerStep = {};
        if (rigidbody->isKinematic) {
            if (rigidbody->hasMoveTarget) {
                rigidbody->velocity = FromB2(body->GetLinearVelocity());
                const Vector2 travel = rigidbody->moveTarget - FromB2(body->GetPosition());
                body->SetLinearVelocity(ToB2(travel / seconds));
            }
            continue;
        }
        if (rigidbody->hasMoveTarget) {
            body->SetTransform(ToB2(rigidbody->moveTarget), body->GetAngle());
            body->SetAwake(true);
        }
        Vector2 velocity = FromB2(body->GetLinearVelocity()) + perSecond * seconds + perStep;
        if (rigidbody->useGravity) velocity += gravity.XY() * seconds;
        velocity = velocity * std::max(0.0f, 1.0f - rigidbody->drag * seconds);
        float spin =
            body->GetAngularVelocity() * std::max(0.0f, 1.0f - rigidbody->angularDrag * seconds);
        // Unchanged values are not written, so resting bodies may sleep.
        if (!(FromB2(body->GetLinearVelocity()) == velocity))
            body->SetLinearVelocity(ToB2(velocity));
        if (body->GetAngularVelocity() != spin) body->SetAngularVelocity(spin);
    }
}

void PhysicsWorld::WriteBackPoses() {
    for (Rigidbody* rigidbody : bodies) {
        const Vector2 position = FromB2(rigidbody->body->GetPosition());
        const float angle = rigidbody->body->GetAngle();
        Transform& transform = rigidbody->transform();
        const bool isRoot = transform.Parent() == nullptr;
        // What the transform reads back is kept, so a rounding difference is not taken for a
        // move. A root's written values already are what it reads back unless set here; a
        // child's world pose may have moved with a parent body written earlier in this loop.
        if (!(position == rigidbody->writtenPosition)) {
            transform.SetPosition({position.x, position.y, transform.Position().z});
            rigidbody->writtenPosition = transform.Position().XY();
        } else if (!isRoot) {
            rigidbody->writtenPosition = transform.Position().XY();
        }
        if (angle != rigidbody->writtenAngle) {
            transform.SetRotation(Quaternion::AngleAxis(angle * kDegreesPerRadian, {0, 0, 1}));
            rigidbody->writtenAngle = AngleOf(transform);
        } else if (!isRoot) {
            rigidbody->writtenAngle = AngleOf(transform);
        }
        rigidbody->isPoseSynced = isRoot;
        rigidbody->syncedVersion = transform.ChangeVersion();
        rigidbody->syncedRotation = transform.LocalRotation();
    }
}

void PhysicsWorld::Dispatch(const std::vector<ContactEvent>& batch) {
    for (const ContactEvent& event : batch) {
        Collider* a = event.a.Get();
        Collider* b = event.b.Get();
        // A collider taken away earlier in this dispatch (or since the step) reports nothing
        // more; both sides of a pair still hear of it, even if the first handler removes one.
        if (a == nullptr || b == nullptr) continue;
        if (a->world != this || b->world != this) continue;
        if (event.isSensor) {
            auto notify = [&](Collider& self, Collider& other) {
                GameObject& own = self.gameObject();
                Rigidbody* rigidbody = self.attachedBody;
                GameObject* bodyObject = rigidbody != nullptr ? &rigidbody->gameObject() : nullptr;
                auto call = [&](ContactListener& listener) {
                    if (event.isBegin)
                        listener.OnTriggerEnter(other);
                    else
                        listener.OnTriggerExit(other);
                };
                ForEachListener(listenerTypes, own, call);
                if (bodyObject != nullptr && bodyObject != &own) {
                    ForEachListener(listenerTypes, *bodyObject, call);
                }
            };
            notify(*a, *b);
            notify(*b, *a);
            continue;
        }
        auto notify = [&](Collider& self, Collider& other, Vector2 relative) {
            GameObject& target =
                self.attachedBody != nullptr ? self.attachedBody->gameObject() : self.gameObject();
            Collision collision;
            collision.collider = &other;
            collision.rigidbody = other.attachedBody;
            collision.relativeVelocity = relative;
            ForEachListener(listenerTypes, target, [&](ContactListener& listener) {
                if (event.isBegin)
                    listener.OnCollisionEnter(collision);
                else
                    listener.OnCollisionExit(collision);
            });
        };
        notify(*a, *b, event.velocityA - event.velocityB);
        notify(*b, *a, event.velocityB - event.velocityA);
    }
}

}  // namespace Platform
