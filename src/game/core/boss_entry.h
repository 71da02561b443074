#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/routine.h"

namespace Brolt {

/// The boss banner: destroys its own object 2 s of real time after it starts, so it also goes
/// while the game is paused.
class BossEntry : public Platform::Behaviour {
protected:
    void Start() override;

private:
    Platform::Routine DestroyAfterRealDelay();
};

}  // namespace Brolt
