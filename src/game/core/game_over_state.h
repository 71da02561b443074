#pragma once

#include "game/core/i_state.h"

namespace Brolt {

/// Shows the game-over screen.
class GameOverState : public IState {
public:
    void Enter() override;
    void Exit() override;
};

}  // namespace Brolt
