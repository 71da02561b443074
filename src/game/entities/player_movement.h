#pragma once

#include "game/entities/i_movable.h"

namespace Brolt {

/// Moves the shooter a fraction of the way to the point under the pointer, on its own row.
class PlayerMovement final : public IMovable {
public:
    void Move(Platform::Behaviour& player, const Platform::Camera& mainCamera,
              Platform::Vector3 cameraDistance, float interpolant) override;
};

}  // namespace Brolt
