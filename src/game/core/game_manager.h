#pragma once

#include "platform/core/behaviour.h"

namespace Brolt {

/// Starts the state machine once every scene object exists (so after Main filled the Locator).
class GameManager : public Platform::Behaviour {
protected:
    void Start() override;
};

}  // namespace Brolt
