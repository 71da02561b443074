#include "game/entities/custom_gravity.h"

#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"

namespace Brolt {

void CustomGravity::Awake() {
    ReceiveUpdates(Platform::kFixedUpdate);
}

void CustomGravity::OnEnable() {
    m_rb = gameObject().GetComponent<Platform::Rigidbody>();
    // This component is the body's only gravity; the world's would add to it.
    if (m_rb != nullptr) m_rb->SetUseGravity(false);
}

void CustomGravity::FixedUpdate() {
    if (m_rb == nullptr) return;
    // Acceleration, not force: a ball falls the same whatever its template mass.
    m_rb->AddForce({0.0f, globalGravity * gravityScale, 0.0f}, Platform::ForceMode::Acceleration);
}

}  // namespace Brolt
