#pragma once

namespace Platform {
class Rigidbody;
class Transform;
}  // namespace Platform

namespace Brolt {

/// Straightens `transform` (world and local rotation back to none) and, when there is a
/// `body`, stops its motion and spin: how a pooled ball or pick-up starts a new life.
void ResetRotationAndVelocity(Platform::Transform& transform, Platform::Rigidbody* body);

}  // namespace Brolt
