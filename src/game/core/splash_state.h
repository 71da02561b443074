#pragma once

#include "game/core/i_state.h"

namespace Brolt {

/// Shows the splash screen, whose start runs the splash sequence.
class SplashState : public IState {
public:
    void Enter() override;
    void Exit() override;
};

}  // namespace Brolt
