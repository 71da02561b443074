#pragma once

#include "game/core/i_state.h"

namespace Brolt {

/// The home screen over the visible gameplay screen.
class MainMenuState : public IState {
public:
    void Enter() override;
    void Exit() override;
};

}  // namespace Brolt
