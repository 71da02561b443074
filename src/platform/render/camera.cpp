#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/core/transform.h"
#include "platform/render/screen.h"

namespace Platform {
namespace {

// A point on the camera's own plane has no screen position; dividing by this instead keeps
// the result finite (and far off screen) rather than NaN.
constexpr float kSmallestDepth = 1e-6f;

// Enabled cameras in the order they were enabled; Main() takes the first main one.
std::vector<Camera*>& EnabledCameras() {
    // Not run state: a list of live objects, which leave it when they go.
    static std::vector<Camera*> cameras;
    return cameras;
}

float TanHalfFieldOfView(float fieldOfViewDegrees) {
    return std::tan(fieldOfViewDegrees * 0.5f * std::numbers::pi_v<float> / 180.0f);
}

}  // namespace

Camera::~Camera() {
    std::erase(EnabledCameras(), this);
}

Camera* Camera::Main() {
    for (Camera* camera : EnabledCameras()) {
        if (camera->isMain) return camera;
    }
    return nullptr;
}

void Camera::OnEnable() {
    EnabledCameras().push_back(this);
}

void Camera::OnDisable() {
    std::erase(EnabledCameras(), this);
}

float Camera::Aspect() const {
    return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
}

float Camera::ViewHeightAtDepth(float depth) const {
    return 2.0f * depth * TanHalfFieldOfView(fieldOfView);
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
    const Transform& pose = transform();
    Vector3 local = pose.Rotation().Inverse().Rotate(worldPoint - pose.Position());
    float depth = local.z;
    if (std::abs(depth) < kSmallestDepth) depth = depth < 0.0f ? -kSmallestDepth : kSmallestDepth;
    float halfHeight = depth * TanHalfFieldOfView(fieldOfView);
    float halfWidth = halfHeight * Aspect();
    float width = static_cast<float>(Screen::Width());
    float height = static_cast<float>(Screen::Height());
    return {(local.x / halfWidth + 1.0f) * 0.5f * width,
            (local.y / halfHeight + 1.0f) * 0.5f * height, local.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const {
    float depth = screenPoint.z;
    float halfHeight = depth * TanHalfFieldOfView(fieldOfView);
    float halfWidth = halfHeight * Aspect();
    float width = static_cast<float>(Screen::Width());
    float height = static_cast<float>(Screen::Height());
    Vector3 local{(screenPoint.x / width * 2.0f - 1.0f) * halfWidth,
                  (screenPoint.y / height * 2.0f - 1.0f) * halfHeight, depth};
    const Transform& pose = transform();
    return pose.Position() + pose.Rotation().Rotate(local);
}

}  // namespace Platform
