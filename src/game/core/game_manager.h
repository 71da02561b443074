#pragma once

#include "platform/core/behaviour.h"

namespace Brolt {

/// Starts the state machine once every scene object exists (so after Main filled the Locator),
/// then reports the game's start.
class GameManager : public Platform::Behaviour {
protected:
    void Start() override;
};

}  // namespace Brolt
