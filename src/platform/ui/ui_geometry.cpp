#include "platform/ui/ui_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Platform {
namespace {

constexpr float kRadiansToDegrees = 180.0f / std::numbers::pi_v<float>;
constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;
// Below this a turn is treated as none, so that straight rects stay pixel-aligned.
constexpr float kStraightDegrees = 0.01f;

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

}  // namespace

Vector2 UIGeometry::Center() const {
    return (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
}

float UIGeometry::Width() const {
    return (corners[3] - corners[0]).Magnitude();
}

float UIGeometry::Height() const {
    return (corners[1] - corners[0]).Magnitude();
}

float UIGeometry::Degrees() const {
    Vector2 across = corners[3] - corners[0];
    Vector2 up = corners[1] - corners[0];
    // On a y-down screen an unmirrored rect has "up" pointing counter-clockwise from "across".
    if (Cross(across, up) > 0.0f) return 0.0f;
    if (across.Magnitude() == 0.0f) return 0.0f;
    float degrees = std::atan2(across.y, across.x) * kRadiansToDegrees;
    return std::abs(degrees) < kStraightDegrees ? 0.0f : degrees;
}

ScreenRect UIGeometry::Box() const {
    Vector2 center = Center();
    float width = Width();
    float height = Height();
    return {center.x - width * 0.5f, center.y - height * 0.5f, width, height};
}

ScreenRect UIGeometry::Bounds() const {
    float minX = corners[0].x;
    float maxX = corners[0].x;
    float minY = corners[0].y;
    float maxY = corners[0].y;
    for (const Vector2& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Vector2 UIGeometry::PointAt(float u, float v) const {
    Vector2 bottom = Vector2::Lerp(corners[0], corners[3], u);
    Vector2 top = Vector2::Lerp(corners[1], corners[2], u);
    return Vector2::Lerp(bottom, top, v);
}

float UIGeometry::PixelsPerUnit() const {
    if (localRect.height > 0.0f) return Height() / localRect.height;
    if (localRect.width > 0.0f) return Width() / localRect.width;
    return 0.0f;
}

Vector2 UIGeometry::RotateAboutCenter(Vector2 point) const {
    float degrees = Degrees();
    if (degrees == 0.0f) return point;
    float radians = degrees * kDegreesToRadians;
    float cosine = std::cos(radians);
    float sine = std::sin(radians);
    Vector2 center = Center();
    Vector2 offset = point - center;
    return {center.x + offset.x * cosine - offset.y * sine,
            center.y + offset.x * sine + offset.y * cosine};
}

}  // namespace Platform
