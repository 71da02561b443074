#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/routine.h"

namespace Brolt {

/// Destroys its own object `time` s of game time after it starts.
class DestroySelf : public Platform::Behaviour {
public:
    float time = 5.0f;

protected:
    void Start() override;

private:
    Platform::Routine DestroyAfterDelay();
};

}  // namespace Brolt
