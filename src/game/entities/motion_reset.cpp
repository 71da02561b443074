#include "game/entities/motion_reset.h"

#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"

namespace Brolt {

void ResetRotationAndVelocity(Platform::Transform& transform, Platform::Rigidbody* body) {
    transform.SetRotation(Platform::Quaternion::Identity());
    transform.SetLocalRotation(Platform::Quaternion::Identity());
    if (body == nullptr) return;
    body->SetVelocity(Platform::Vector3::Zero());
    body->SetAngularVelocity(0.0f);
}

}  // namespace Brolt
