#include "platform/core/transform.h"

#include "platform/core/game_object.h"

namespace Platform {
namespace {

Vector3 SafeDivide(Vector3 value, Vector3 divisor) {
    auto divide = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {divide(value.x, divisor.x), divide(value.y, divisor.y), divide(value.z, divisor.z)};
}

}  // namespace

void Transform::SetLocalPosition(Vector3 position) {
    localPosition = position;
    ++changeVersion;
}

void Transform::SetLocalRotation(Quaternion rotation) {
    localRotation = rotation;
    ++changeVersion;
}

void Transform::SetLocalScale(Vector3 scale) {
    localScale = scale;
    ++changeVersion;
}

void Transform::SetLocalEulerAngles(Vector3 degrees) {
    SetLocalRotation(Quaternion::Euler(degrees.x, degrees.y, degrees.z));
}

Transform* Transform::Parent() const {
    GameObject* parent = owner->Parent();
    return parent != nullptr ? &parent->transform() : nullptr;
}

Vector3 Transform::TransformPoint(Vector3 localPoint) const {
    return Position() + Rotation().Rotate(localPoint.Scaled(LossyScale()));
}

Vector3 Transform::InverseTransformPoint(Vector3 worldPoint) const {
    return SafeDivide(Rotation().Inverse().Rotate(worldPoint - Position()), LossyScale());
}

Vector3 Transform::Position() const {
    const Transform* parent = Parent();
    return parent != nullptr ? parent->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 position) {
    const Transform* parent = Parent();
    SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::Rotation() const {
    const Transform* parent = Parent();
    return parent != nullptr ? parent->Rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quaternion rotation) {
    const Transform* parent = Parent();
    SetLocalRotation(parent != nullptr ? parent->Rotation().Inverse() * rotation : rotation);
}

void Transform::SetEulerAngles(Vector3 degrees) {
    SetRotation(Quaternion::Euler(degrees.x, degrees.y, degrees.z));
}

Vector3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    return parent != nullptr ? parent->LossyScale().Scaled(localScale) : localScale;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    Vector3 position = Position();
    Quaternion rotation = Rotation();
    Vector3 scale = LossyScale();
    owner->SetParent(newParent != nullptr ? &newParent->gameObject() : nullptr);
    if (!worldPositionStays) return;
    SetPosition(position);
    SetRotation(rotation);
    const Transform* parent = Parent();
    SetLocalScale(parent != nullptr ? SafeDivide(scale, parent->LossyScale()) : scale);
}

size_t Transform::ChildCount() const { return owner->ChildCount(); }

Transform& Transform::GetChild(size_t index) const { return owner->Child(index).transform(); }

}  // namespace Platform
