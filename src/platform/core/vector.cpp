#include "platform/core/vector.h"

#include <algorithm>
#include <numbers>

namespace Platform {
namespace {

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadiansToDegrees = 180.0f / std::numbers::pi_v<float>;
constexpr float kTinyLength = 1e-5f;

float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // fmod can return 360 for values a hair below 0 after the addition.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Vector2 Vector2::Normalized() const {
    float length = Magnitude();
    return length > kTinyLength ? *this / length : Vector2{};
}

Vector3 Vector3::Normalized() const {
    float length = Magnitude();
    return length > kTinyLength ? *this / length : Vector3{};
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
    Vector3 offset = target - current;
    float distance = offset.Magnitude();
    if (distance <= maxDistance || distance == 0.0f) return target;
    return current + offset / distance * maxDistance;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 unit = axis.Normalized();
    float half = degrees * kDegreesToRadians * 0.5f;
    float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    Quaternion aroundX = AngleAxis(xDegrees, {1.0f, 0.0f, 0.0f});
    Quaternion aroundY = AngleAxis(yDegrees, {0.0f, 1.0f, 0.0f});
    Quaternion aroundZ = AngleAxis(zDegrees, {0.0f, 0.0f, 1.0f});
    return aroundY * aroundX * aroundZ;
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::Rotate(Vector3 v) const {
    // v' = q v q*, expanded.
    Vector3 u{x, y, z};
    auto cross = [](Vector3 a, Vector3 b) {
        return Vector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    Vector3 t = cross(u, v) * 2.0f;
    return v + t * w + cross(u, t);
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler(): rotation order z, x, y.
    float sinX = 2.0f * (w * x - y * z);
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float angleX = std::asin(sinX);
    float angleY = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
    float angleZ = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
    return {WrapDegrees(angleX * kRadiansToDegrees), WrapDegrees(angleY * kRadiansToDegrees),
            WrapDegrees(angleZ * kRadiansToDegrees)};
}

}  // namespace Platform
