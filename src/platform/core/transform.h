#pragma once

#include <cstddef>

#include "platform/core/vector.h"

namespace Platform {

class GameObject;

/// Position, rotation and scale of a GameObject, local to its parent. World values are derived
/// from the parent chain on every read, so they are always current.
class Transform {
public:
    explicit Transform(GameObject& ownerObject) : owner(&ownerObject) {}

    GameObject& gameObject() const { return *owner; }

    Vector3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vector3 position);
    Quaternion LocalRotation() const { return localRotation; }
    void SetLocalRotation(Quaternion rotation);
    Vector3 LocalScale() const { return localScale; }
    void SetLocalScale(Vector3 scale);
    Vector3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees);

    Vector3 Position() const;
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees);
    /// World scale, ignoring the skew that rotated, non-uniformly scaled parents would add.
    Vector3 LossyScale() const;

    void Translate(Vector3 worldOffset) { SetPosition(Position() + worldOffset); }
    /// Local point of this transform in world space, and back.
    Vector3 TransformPoint(Vector3 localPoint) const;
    Vector3 InverseTransformPoint(Vector3 worldPoint) const;

    /// Null for a root object.
    Transform* Parent() const;
    /// Reparents the owning object. With `worldPositionStays` the world pose is kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    size_t ChildCount() const;
    Transform& GetChild(size_t index) const;

    /// Bumped on every change of this transform's own values; the physics layer compares it.
    unsigned ChangeVersion() const { return changeVersion; }

private:
    GameObject* owner;
    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale = Vector3::One();
    unsigned changeVersion = 0;
};

}  // namespace Platform
