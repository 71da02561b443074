#pragma once

#include "platform/core/behaviour.h"

namespace Brolt {

/// The game-over screen: revive offer, failed panel and level rewards.
class GameOverScreenHandler : public Platform::Behaviour {
public:
    /// Set by a revive; the next level start then resumes the interrupted level.
    bool revived = false;
};

}  // namespace Brolt
