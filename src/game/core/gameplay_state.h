#pragma once

#include "game/core/i_state.h"

namespace Brolt {

/// Play: entering it starts (or, after a revive, resumes) the stored level.
class GameplayState : public IState {
public:
    void Enter() override;
    void Exit() override;
};

}  // namespace Brolt
