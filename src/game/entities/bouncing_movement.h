#pragma once

#include <memory>
#include <vector>

#include "game/entities/i_enemy_movable.h"
#include "platform/core/routine.h"

namespace Brolt {

/// The entry of a roster ball: it glides in from beyond a side edge at a fixed height, then is
/// launched into the field with an impulse.
class BouncingMovement final : public IEnemyMovable,
                               public std::enable_shared_from_this<BouncingMovement> {
public:
    float yPos = 25.0f;
    float xMinSpawnOffset = 0.0f;
    float xMaxSpawnOffset = 0.0f;
    float xMinEndPosOffset = 0.0f;
    float xMaxEndPosOffset = 0.0f;
    int speed = 25;
    float force = 10.0f;
    Platform::RoutineId movementCor;
    std::vector<int> yPosValues = {8, 15, 25};

    /// Must be owned by a shared_ptr (the ball's `movable`): the glide keeps it alive.
    void Move(Platform::Behaviour& enemy) override;
    void StopMove(Platform::Behaviour& enemy) override;

private:
    static Platform::Routine FlyIntoView(std::shared_ptr<BouncingMovement> self,
                                         Platform::Behaviour& enemy);
};

}  // namespace Brolt
