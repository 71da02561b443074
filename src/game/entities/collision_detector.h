#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/physics/contact_listener.h"

namespace Platform {
class Collider;
}

namespace Brolt {

/// Sits on a trigger volume and passes its trigger contacts on; it does nothing else. Raised
/// after the physics step, with the other side's collider.
class CollisionDetector : public Platform::Behaviour, public Platform::ContactListener {
public:
    Platform::Event<Platform::Collider&> TriggerEnterEvent;
    Platform::Event<Platform::Collider&> TriggerExitEvent;

    void OnTriggerEnter(Platform::Collider& other) override;
    void OnTriggerExit(Platform::Collider& other) override;
};

}  // namespace Brolt
