#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/vector.h"
#include "platform/physics/contact_listener.h"

namespace Platform {
class Rigidbody;
class Transform;
}  // namespace Platform

namespace Brolt {

class Enemy;

/// Replaces the engine's bounce off the borders with fixed speeds per ball size, so every size
/// always reaches the same height; shakes the camera and raises dust on the floor.
class BounceBehaviour : public Platform::Behaviour, public Platform::ContactListener {
public:
    enum class Direction : unsigned { eNone = 0, eLeft = 1, eRight = 2, eTop = 3, eBottom = 4 };

    Enemy* enemy = nullptr;
    Platform::Rigidbody* rb = nullptr;
    Platform::Vector2 ballForce;
    Platform::Vector3 angularVelocityLimit{0.0f, 0.0f, 1.0f};
    bool isBallBouncingTowardsRight = false;
    bool enableBounceBehaviour = true;

    bool IsBallBouncingTowardsRight() const { return isBallBouncingTowardsRight; }
    void SetIsBallBouncingTowardsRight(bool towardsRight) {
        isBallBouncingTowardsRight = towardsRight;
    }
    bool EnableBounceBehaviour() const { return enableBounceBehaviour; }
    void SetEnableBounceBehaviour(bool enable) { enableBounceBehaviour = enable; }

    /// Whether `inTransform` is one of the Locator's borders, and which.
    bool DidWeHitBorder(const Platform::Transform& inTransform, Direction& outDir) const;
    void UpdateBallForceForTheDirection(Direction borderDirection, Platform::Vector2& outForce);
    void ApplyForce(Platform::Vector2 inForce);
    void ShakePosition(Direction direction);
    void DustEffect(Direction direction, Platform::Vector3 position);

    float GetXVelocity() const;
    float GetBounceForce() const;
    Platform::Vector3 GetShakePunch() const;
    Platform::Vector3 GetDustScale() const;

    void OnCollisionEnter(Platform::Collision& collision) override;

protected:
    void Awake() override;
};

}  // namespace Brolt
