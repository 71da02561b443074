#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/vector.h"
#include "platform/render/color.h"

namespace Platform {

/// A perspective camera looking along +z. Screen points are pixels with the origin at the
/// bottom-left corner; their z is the depth in world units in front of the camera.
class Camera : public Behaviour {
public:
    ~Camera() override;

    /// Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor = Color::Black();

    /// The first enabled camera on an active object tagged main (isMain), or null.
    static Camera* Main();
    bool isMain = true;

    float Aspect() const;
    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;
    /// World units from the bottom to the top of the view at `depth` in front of the camera.
    float ViewHeightAtDepth(float depth) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Platform
