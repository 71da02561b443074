#pragma once

#include "platform/core/vector.h"

namespace Platform {
class Behaviour;
class Camera;
}  // namespace Platform

namespace Brolt {

/// How the shooter follows the pointer.
class IMovable {
public:
    virtual ~IMovable() = default;
    virtual void Move(Platform::Behaviour& player, const Platform::Camera& mainCamera,
                      Platform::Vector3 cameraDistance, float interpolant) = 0;
};

}  // namespace Brolt
