#pragma once

#include "platform/core/behaviour.h"

namespace Platform {
class Rigidbody;
}

namespace Brolt {

/// A strong mass-independent gravity in place of the engine's, applied every physics step
/// while enabled.
class CustomGravity : public Platform::Behaviour {
public:
    float gravityScale = 5.0f;
    static constexpr float globalGravity = -9.81f;
    Platform::Rigidbody* m_rb = nullptr;

protected:
    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
};

}  // namespace Brolt
