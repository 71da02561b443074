#include "framework/base/game_bus.h"

#include "platform/core/run_state.h"

namespace Ondel {

Platform::Event<const std::string&> GameBus::OnLanguageChanged;
const Platform::RunState::Entry gameBusRunState("GameBus",
                                                [] { GameBus::OnLanguageChanged.Clear(); });

}  // namespace Ondel
