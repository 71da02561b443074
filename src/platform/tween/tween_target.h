#pragma once

#include "platform/core/tracked_object.h"

namespace Platform {

class Transform;

/// What a tween works on. It is the key for kill/complete by target, and it bounds the tween's
/// life: once the owning engine object is gone, the tween is killed before it touches it again,
/// with no callback (they may point into the freed object). A shortcut whose setter writes into
/// an engine object must set it.
struct TweenTarget {
    /// A component or a GameObject.
    static TweenTarget Of(const TrackedObject& object);
    /// A transform; it lives as long as its GameObject.
    static TweenTarget Of(const Transform& transform);
    /// Something inside `lifetimeOwner` (a part of a component) with its own identity.
    static TweenTarget Of(const void* identity, const TrackedObject& lifetimeOwner);

    bool IsSet() const { return identity != nullptr; }
    /// False once the owning object has been removed (not merely marked by Destroy).
    bool IsAlive() const { return TrackedObject::IsAlive(owner); }
    bool operator==(const TweenTarget&) const = default;

    ObjectId owner;
    const void* identity = nullptr;
};

}  // namespace Platform
