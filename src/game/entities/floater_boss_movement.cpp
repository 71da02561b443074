#include "game/entities/floater_boss_movement.h"

#include <cassert>
#include <optional>

#include "game/entities/play_field.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/tween/transform_tweens.h"

namespace Brolt {
namespace {

// The drop-in starts this far above the hover line and overshoots it on the way down.
constexpr float kDropHeight = 30.0f;
constexpr float kDropSeconds = 0.3f;
constexpr float kAfterDropWaitSeconds = 1.0f;
constexpr float kToLeftSeconds = 1.5f;
constexpr float kSwingSeconds = 3.0f;
// A swing takes kSwingSeconds; the boss then rests for the remainder at the turning point.
constexpr float kSwingWithRestSeconds = 4.0f;

}  // namespace

void FloaterBossMovement::Move(Platform::Behaviour& enemy) {
    std::shared_ptr<FloaterBossMovement> self = weak_from_this().lock();
    assert(self != nullptr && "hold a FloaterBossMovement in a shared_ptr (the boss's movable)");
    if (self == nullptr) {
        LOG_ERROR("enemy",
                  "FloaterBossMovement is not held by a shared_ptr; the boss does not fly");
        return;
    }
    const std::optional<ViewEdges> edges = PlayField::FindViewEdges();
    if (!edges) {
        LOG_ERROR("enemy",
                  "no main camera: the boss's turning points are unknown; it does not fly");
        return;
    }
    const float halfSize = enemy.transform().LocalScale().x * 0.5f;
    xRightPoint = edges->right - halfSize;
    xLeftPoint = edges->left + halfSize;
    if (enemy.IsRoutineRunning(movementCor)) StopMove(enemy);
    movementCor = enemy.StartCoroutine(FlyIntoView(std::move(self), enemy));
}

void FloaterBossMovement::StopMove(Platform::Behaviour& enemy) {
    if (enemy.IsRoutineRunning(movementCor)) enemy.StopCoroutine(movementCor);
    movementCor = {};
    // A swing under way would go on moving a dead boss for up to 3 s
    // (EnemyBossTest.DyingMidFlightStopsTheFlightAndItsTweens).
    Platform::DOKill(enemy.transform());
}

// `self` keeps the strategy alive while the flight runs, even if the boss's movable is
// replaced. The routine runs on `enemy` itself, so `enemy` outlives every resume.
Platform::Routine FloaterBossMovement::FlyIntoView(std::shared_ptr<FloaterBossMovement> self,
                                                   Platform::Behaviour& enemy) {
    Platform::Transform& transform = enemy.transform();
    transform.SetPosition({0.0f, self->yPos + kDropHeight, 0.0f});
    Platform::DOMoveY(transform, self->yPos, kDropSeconds).SetEase(Platform::Ease::OutBack);
    co_await Platform::WaitForSeconds(kAfterDropWaitSeconds);

    const Platform::Vector3 leftMostPos{self->xLeftPoint, self->yPos, 0.0f};
    const Platform::Vector3 rightMostPos{self->xRightPoint, self->yPos, 0.0f};
    Platform::DOMoveX(transform, leftMostPos.x, kToLeftSeconds);
    co_await Platform::WaitForSeconds(kToLeftSeconds);

    while (true) {
        Platform::DOMoveX(transform, rightMostPos.x, kSwingSeconds)
            .SetEase(Platform::Ease::InOutQuart);
        co_await Platform::WaitForSeconds(kSwingWithRestSeconds);
        Platform::DOMoveX(transform, leftMostPos.x, kSwingSeconds)
            .SetEase(Platform::Ease::InOutQuart);
        co_await Platform::WaitForSeconds(kSwingWithRestSeconds);
    }
}

}  // namespace Brolt
