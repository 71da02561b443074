#include "game/entities/splitting_movement.h"

#include <algorithm>
#include <optional>

#include "game/entities/bounce_behaviour.h"
#include "game/entities/custom_gravity.h"
#include "game/entities/play_field.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace Brolt {
namespace {

using Platform::Vector3;

// A half starts this share of its size away from the parent's centre.
constexpr float kSpawnOffsetPerScale = 0.4f;
constexpr float kSameDirectionSquaredDistance = 1e-10f;
// How far inside the view edge a half's centre must start, as a share of its size.
constexpr float kMinInsideEdgePerScale = 0.25f;
constexpr Vector3 kLeft{-1.0f, 0.0f, 0.0f};
constexpr Vector3 kLeftThrow{-0.5f, 1.0f, 0.0f};
constexpr Vector3 kRightThrow{0.5f, 1.0f, 0.0f};

bool IsLeft(Vector3 splitDirection) {
    const Vector3 d = splitDirection - kLeft;
    return d.x * d.x + d.y * d.y + d.z * d.z < kSameDirectionSquaredDistance;
}

// A ball killed while it still glides in beyond the edge would throw its outer half from
// behind the wall, and the wall would push it out of the field for good (the level could then
// never end). A centre kept a quarter of its size inside the edge still meets the wall at
// once, and the wall throws it back in.
Vector3 StartInsideTheField(Vector3 position, float size) {
    const std::optional<ViewEdges> edges = PlayField::FindViewEdges();
    if (!edges) return position;
    const float inset = kMinInsideEdgePerScale * size;
    const float low = edges->left + inset;
    const float high = edges->right - inset;
    if (low <= high) position.x = std::clamp(position.x, low, high);
    return position;
}

}  // namespace

SplittingMovement::SplittingMovement(Platform::Vector3 parentPosition,
                                     Platform::Vector3 splitDirection, float scale)
    : spawnOffset(kSpawnOffsetPerScale * scale) {
    const bool isLeftHalf = IsLeft(splitDirection);
    direction = isLeftHalf ? kLeftThrow : kRightThrow;
    spawnPosition = parentPosition + Vector3{isLeftHalf ? -spawnOffset : spawnOffset, 0.0f, 0.0f};
}

void SplittingMovement::Move(Platform::Behaviour& enemy) {
    Platform::GameObject& ball = enemy.gameObject();
    auto* bounce = ball.GetComponent<BounceBehaviour>();
    if (bounce != nullptr) bounce->SetEnableBounceBehaviour(true);
    if (auto* gravity = ball.GetComponent<CustomGravity>()) gravity->SetEnabled(true);
    if (auto* collider = ball.GetComponent<Platform::Collider>()) collider->SetIsTrigger(false);
    ball.transform().SetPosition(StartInsideTheField(spawnPosition, ball.transform().LocalScale().x));
    if (bounce != nullptr) bounce->SetIsBallBouncingTowardsRight(direction.x > 0.0f);
    // The ball's velocity was zeroed by its launch, so the two halves make a symmetric V.
    if (auto* body = ball.GetComponent<Platform::Rigidbody>()) {
        body->AddForce(direction * force, Platform::ForceMode::Impulse);
    }
}

void SplittingMovement::StopMove(Platform::Behaviour& enemy) {
    // A half has no running steps to end.
    (void)enemy;
}

}  // namespace Brolt
