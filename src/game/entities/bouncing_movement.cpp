#include "game/entities/bouncing_movement.h"

#include <cassert>
#include <optional>

#include "game/entities/bounce_behaviour.h"
#include "game/entities/custom_gravity.h"
#include "game/entities/play_field.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace Brolt {
namespace {

using Platform::Vector3;

// Closer than this (squared, in units²) counts as arrived.
constexpr float kArrivedSquaredDistance = 1e-10f;
// The entry side is drawn from ten values; even ones enter from the right.
constexpr int kSideDrawCount = 10;
// The launch impulse dips slightly: its y is this share of the sideways size.
constexpr float kLaunchDipShare = -0.2f;

float SquaredDistance(Vector3 a, Vector3 b) {
    const Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

/// Gliding: no gravity, no bounce handling, no speed, and a trigger so it passes the wall.
void EnterGlide(Platform::GameObject& ball) {
    if (auto* bounce = ball.GetComponent<BounceBehaviour>())
        bounce->SetEnableBounceBehaviour(false);
    if (auto* gravity = ball.GetComponent<CustomGravity>()) gravity->SetEnabled(false);
    if (auto* body = ball.GetComponent<Platform::Rigidbody>()) {
        body->SetVelocity(Vector3::Zero());
        body->SetAngularVelocity(0.0f);
    }
    if (auto* collider = ball.GetComponent<Platform::Collider>()) collider->SetIsTrigger(true);
}

/// The normal physical state of a ball in play.
void EnterFlight(Platform::GameObject& ball) {
    if (auto* bounce = ball.GetComponent<BounceBehaviour>()) bounce->SetEnableBounceBehaviour(true);
    if (auto* gravity = ball.GetComponent<CustomGravity>()) gravity->SetEnabled(true);
    if (auto* collider = ball.GetComponent<Platform::Collider>()) collider->SetIsTrigger(false);
}

}  // namespace

void BouncingMovement::Move(Platform::Behaviour& enemy) {
    std::shared_ptr<BouncingMovement> self = weak_from_this().lock();
    assert(self != nullptr && "hold a BouncingMovement in a shared_ptr (the ball's movable)");
    if (self == nullptr) {
        LOG_ERROR("enemy", "BouncingMovement is not held by a shared_ptr; the ball does not enter");
        return;
    }
    const std::optional<ViewEdges> edges = PlayField::FindViewEdges();
    if (!edges) {
        LOG_ERROR("enemy", "no main camera: the ball's entry edges are unknown; it does not enter");
        return;
    }
    const float halfSize = enemy.transform().LocalScale().x * 0.5f;
    xMinSpawnOffset = edges->right + halfSize;
    xMinEndPosOffset = edges->right - halfSize;
    xMaxSpawnOffset = edges->left - halfSize;
    xMaxEndPosOffset = edges->left + halfSize;
    if (!yPosValues.empty()) {
        yPos = static_cast<float>(
            yPosValues[Platform::Random::Range(0, static_cast<int>(yPosValues.size()))]);
    }
    if (enemy.IsRoutineRunning(movementCor)) StopMove(enemy);
    movementCor = enemy.StartCoroutine(FlyIntoView(std::move(self), enemy));
}

void BouncingMovement::StopMove(Platform::Behaviour& enemy) {
    // A ball that dies mid-glide must come back from the pool able to fall and bounce.
    EnterFlight(enemy.gameObject());
    if (enemy.IsRoutineRunning(movementCor)) enemy.StopCoroutine(movementCor);
    movementCor = {};
}

// `self` keeps the strategy alive while the glide runs, even if the ball's movable is replaced.
// The routine runs on `enemy` itself, so `enemy` outlives every resume.
Platform::Routine BouncingMovement::FlyIntoView(std::shared_ptr<BouncingMovement> self,
                                                Platform::Behaviour& enemy) {
    Platform::GameObject& ball = enemy.gameObject();
    Platform::Transform& transform = ball.transform();
    EnterGlide(ball);

    const bool isEnteringFromLeft = Platform::Random::Range(0, kSideDrawCount) % 2 != 0;
    const Vector3 start = isEnteringFromLeft ? Vector3{self->xMaxSpawnOffset, self->yPos, 0.0f}
                                             : Vector3{self->xMinSpawnOffset, self->yPos, 0.0f};
    const Vector3 end = isEnteringFromLeft ? Vector3{self->xMaxEndPosOffset, self->yPos, 0.0f}
                                           : Vector3{self->xMinEndPosOffset, self->yPos, 0.0f};
    transform.SetPosition(start);
    while (SquaredDistance(transform.Position(), end) >= kArrivedSquaredDistance) {
        const float step = static_cast<float>(self->speed) * Platform::Time::DeltaTime();
        transform.SetPosition(Vector3::MoveTowards(transform.Position(), end, step));
        co_await Platform::NextFrame{};
    }

    const float sideways = isEnteringFromLeft ? self->force : -self->force;
    if (auto* bounce = ball.GetComponent<BounceBehaviour>()) {
        bounce->SetIsBallBouncingTowardsRight(isEnteringFromLeft);
    }
    if (auto* body = ball.GetComponent<Platform::Rigidbody>()) {
        body->AddForce({sideways, kLaunchDipShare * self->force, 0.0f},
                       Platform::ForceMode::Impulse);
    }
    EnterFlight(ball);
}

}  // namespace Brolt
