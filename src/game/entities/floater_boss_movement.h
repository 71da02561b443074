#pragma once

#include <memory>

#include "game/entities/i_enemy_movable.h"
#include "platform/core/routine.h"

namespace Brolt {

/// The boss's flight: it drops in at the centre above its hover line, drifts to the left
/// turning point and then swings between the two turning points until stopped. Moves the
/// boss's transform by tweens; the turning points keep the whole boss on screen.
class FloaterBossMovement final : public IEnemyMovable,
                                  public std::enable_shared_from_this<FloaterBossMovement> {
public:
    float yPos = 25.0f;
    float xRightPoint = 0.0f;
    float xLeftPoint = 0.0f;
    Platform::RoutineId movementCor;

    explicit FloaterBossMovement(float hoverHeight = 25.0f) : yPos(hoverHeight) {}

    /// Must be owned by a shared_ptr (the boss's movable): the flight keeps it alive. Needs the
    /// main camera for the turning points.
    void Move(Platform::Behaviour& enemy) override;
    /// Ends the flight and kills the tweens of `enemy`'s transform where they stand.
    void StopMove(Platform::Behaviour& enemy) override;

private:
    static Platform::Routine FlyIntoView(std::shared_ptr<FloaterBossMovement> self,
                                         Platform::Behaviour& enemy);
};

}  // namespace Brolt
