#pragma once

#include "game/entities/i_enemy_movable.h"
#include "platform/core/vector.h"

namespace Brolt {

/// The entry of a split half: thrown up and to its side from the parent's position.
class SplittingMovement final : public IEnemyMovable {
public:
    float force = 25.0f;
    float spawnOffset = 1.0f;
    Platform::Vector3 spawnPosition;
    Platform::Vector3 direction;

    /// `splitDirection` left (-1, 0, 0) makes the left half, anything else the right one; `scale`
    /// is the half's size.
    SplittingMovement(Platform::Vector3 parentPosition, Platform::Vector3 splitDirection,
                      float scale);

    void Move(Platform::Behaviour& enemy) override;
    void StopMove(Platform::Behaviour& enemy) override;
};

}  // namespace Brolt
