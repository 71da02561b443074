#include "game/entities/collision_detector.h"

#include "platform/physics/collider.h"

namespace Brolt {

void CollisionDetector::OnTriggerEnter(Platform::Collider& other) {
    TriggerEnterEvent.Invoke(other);
}

void CollisionDetector::OnTriggerExit(Platform::Collider& other) {
    TriggerExitEvent.Invoke(other);
}

}  // namespace Brolt
