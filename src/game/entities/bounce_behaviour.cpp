#include "game/entities/bounce_behaviour.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <string>

#include "game/core/audio_manager.h"
#include "game/core/locator.h"
#include "game/core/vfx_spawner.h"
#include "game/entities/enemy.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/tween/transform_tweens.h"

namespace Brolt {
namespace {

using Platform::Vector2;
using Platform::Vector3;

// Spin beyond this (radians/s) is cut back to the limit at a bounce.
constexpr float kSpinClampThreshold = 1.0f;
// Not reachable: only the three borders get this far.
constexpr float kUnknownBorderVerticalSpeed = -2.0f;
constexpr float kPunchSeconds = 0.2f;
constexpr int kPunchVibrato = 20;
constexpr float kPunchElasticity = 0.5f;

/// One size's bounce, in units/s (speeds) and world units (punch, dust scale).
struct BounceRow {
    float sidewaysSpeed;
    float floorUpwardSpeed;
    float cameraPunch;
    float dustScale;
};

// Indexed by EnemyType: XL, L, M, S, PowerUp.
constexpr std::array<BounceRow, 5> kBounceTable{{
    {10.0f, 75.0f, 1.0f, 3.0f},
    {8.0f, 70.0f, 0.8f, 2.5f},
    {7.0f, 65.0f, 0.5f, 2.0f},
    {6.0f, 60.0f, 0.2f, 1.5f},
    {10.0f, 80.0f, 1.0f, 3.0f},
}};

const BounceRow& RowFor(const Enemy* enemy) {
    assert(enemy != nullptr && "BounceBehaviour needs an Enemy on its object");
    const int index = enemy != nullptr ? static_cast<int>(enemy->activeEnemyType) : 0;
    return kBounceTable[static_cast<size_t>(std::clamp(index, 0, 4))];
}

/// The point of `box` nearest to `point`, in world space (the box turns and scales with its
/// object).
Vector3 ClosestPointOnBox(const Platform::BoxCollider& box, Vector3 point) {
    const Platform::Transform& transform = box.transform();
    const Vector3 local = transform.InverseTransformPoint(point);
    const Vector3 half = box.Size() * 0.5f;
    const Vector3 centre = box.Center();
    const Vector3 clamped{std::clamp(local.x, centre.x - half.x, centre.x + half.x),
                          std::clamp(local.y, centre.y - half.y, centre.y + half.y),
                          std::clamp(local.z, centre.z - half.z, centre.z + half.z)};
    return transform.TransformPoint(clamped);
}

Vector3 ClosestPointOnSphere(const Platform::SphereCollider& sphere, Vector3 point) {
    const Platform::Transform& transform = sphere.transform();
    const Vector3 centre = transform.TransformPoint(sphere.Center());
    const float radius = sphere.Radius() * std::fabs(transform.LossyScale().x);
    const Vector3 offset = point - centre;
    const float distance = offset.Magnitude();
    if (distance <= radius) return point;
    return centre + offset * (radius / distance);
}

/// The point of `collider` nearest to `point`; its object's position for other shapes.
Vector3 ClosestPoint(const Platform::Collider& collider, Vector3 point) {
    if (auto* box = dynamic_cast<const Platform::BoxCollider*>(&collider)) {
        return ClosestPointOnBox(*box, point);
    }
    if (auto* sphere = dynamic_cast<const Platform::SphereCollider*>(&collider)) {
        return ClosestPointOnSphere(*sphere, point);
    }
    return collider.transform().Position();
}

}  // namespace

void BounceBehaviour::Awake() {
    enemy = gameObject().GetComponent<Enemy>();
    rb = gameObject().GetComponent<Platform::Rigidbody>();
}

bool BounceBehaviour::DidWeHitBorder(const Platform::Transform& inTransform,
                                     Direction& outDir) const {
    outDir = Direction::eNone;
    for (const auto& border : Locator::borders) {
        const Platform::Collider* collider = border.Get();
        if (collider == nullptr || &collider->transform() != &inTransform) continue;
        const std::string& name = collider->gameObject().Name();
        if (name == "Left") {
            outDir = Direction::eLeft;
        } else if (name == "Right") {
            outDir = Direction::eRight;
        } else if (name == "Floor") {
            outDir = Direction::eBottom;
        }
        return true;
    }
    return false;
}

void BounceBehaviour::UpdateBallForceForTheDirection(Direction borderDirection,
                                                     Platform::Vector2& outForce) {
    // Read after the engine's own response to this contact: the table replaces it.
    const Vector3 velocity = rb->Velocity();
    outForce = {velocity.x, velocity.y};
    if (rb->AngularVelocity() < -kSpinClampThreshold) {
        rb->SetAngularVelocity(-angularVelocityLimit.z);
    }
    if (rb->AngularVelocity() > kSpinClampThreshold) {
        rb->SetAngularVelocity(angularVelocityLimit.z);
    }
    const float sideways = GetXVelocity();
    switch (borderDirection) {
        case Direction::eLeft:
            outForce.x = sideways;
            SetIsBallBouncingTowardsRight(true);
            break;
        case Direction::eRight:
            outForce.x = -sideways;
            SetIsBallBouncingTowardsRight(false);
            break;
        case Direction::eBottom: {
            // An incoming x of exactly 0 leaves to the left.
            const bool isTowardsRight = velocity.x > 0.0f;
            outForce.y = GetBounceForce();
            outForce.x = isTowardsRight ? sideways : -sideways;
            SetIsBallBouncingTowardsRight(isTowardsRight);
            break;
        }
        default:
            outForce.y = kUnknownBorderVerticalSpeed;
            break;
    }
}

void BounceBehaviour::ApplyForce(Platform::Vector2 inForce) {
    rb->SetVelocity({inForce.x, inForce.y, 0.0f});
}

void BounceBehaviour::ShakePosition(Direction direction) {
    if (direction != Direction::eBottom) return;
    Platform::Camera* camera = Platform::Camera::Main();
    if (camera == nullptr) return;
    // A punch starts from wherever the camera is; finishing the last one keeps its rest place.
    Platform::DOComplete(camera->transform());
    Platform::DOPunchPosition(camera->transform(), GetShakePunch(), kPunchSeconds, kPunchVibrato,
                              kPunchElasticity, false);
}

void BounceBehaviour::DustEffect(Direction direction, Platform::Vector3 position) {
    if (AudioManager* audio = AudioManager::instance.Get()) {
        audio->Play(AudioManager::SoundType::EnemySounds, audio->emojiBounce);
    }
    if (direction != Direction::eBottom) return;
    if (VFXSpawner* vfx = Locator::vfxSpawner.Get()) vfx->SpawnBounceDust(position, GetDustScale());
}

float BounceBehaviour::GetXVelocity() const {
    return RowFor(enemy).sidewaysSpeed;
}

float BounceBehaviour::GetBounceForce() const {
    return RowFor(enemy).floorUpwardSpeed;
}

Platform::Vector3 BounceBehaviour::GetShakePunch() const {
    const float punch = RowFor(enemy).cameraPunch;
    return {punch, -punch, 0.0f};
}

Platform::Vector3 BounceBehaviour::GetDustScale() const {
    const float scale = RowFor(enemy).dustScale;
    return {scale, scale, scale};
}

void BounceBehaviour::OnCollisionEnter(Platform::Collision& collision) {
    if (!enableBounceBehaviour || collision.collider == nullptr) return;
    Direction direction = Direction::eNone;
    if (!DidWeHitBorder(collision.collider->transform(), direction)) return;
    if (direction == Direction::eNone) return;
    assert(rb != nullptr && enemy != nullptr && "a bouncing ball needs a Rigidbody and an Enemy");
    if (rb == nullptr || enemy == nullptr) return;
    UpdateBallForceForTheDirection(direction, ballForce);
    ApplyForce(ballForce);
    ShakePosition(direction);
    DustEffect(direction, ClosestPoint(*collision.collider, transform().Position()));
}

}  // namespace Brolt
