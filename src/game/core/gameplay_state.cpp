#include "game/core/gameplay_state.h"

namespace Brolt {

void GameplayState::Enter() {}

void GameplayState::Exit() {}

}  // namespace Brolt
