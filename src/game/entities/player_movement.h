#pragma once

#include "game/entities/i_movable.h"

namespace Brolt {

/// Moves the shooter a fraction of the way to the point under the pointer, on its own row,
/// and never so far that its picture leaves the view: the centre stays between the edges the
/// camera sees at the shooter's depth, inset by half the picture's width.
class PlayerMovement final : public IMovable {
public:
    void Move(Platform::Behaviour& player, const Platform::Camera& mainCamera,
              Platform::Vector3 cameraDistance, float interpolant) override;

    /// The world x range the shooter's centre may take on its row: the view's edges at its
    /// depth, inset by half its picture. Lower above upper when the view is narrower than it.
    struct Reach {
        float lower = 0.0f;
        float upper = 0.0f;
    };
    static Reach ReachOnRow(const Platform::Behaviour& player, const Platform::Camera& mainCamera,
                            Platform::Vector3 cameraDistance);

    /// Half the world width of the shooter's picture (its first sprite at or below `player`,
    /// times the shooter's own scale); 0 when it has none.
    static float HalfPictureWidth(const Platform::Behaviour& player);
};

}  // namespace Brolt
