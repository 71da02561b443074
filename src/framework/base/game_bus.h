#pragma once

#include <string>

#include "framework/base/common_game_bus.h"
#include "platform/core/event.h"

namespace Ondel {

/// The framework bus and the game's own notification.
class GameBus : public CommonGameBus {
public:
    /// The language changed, with the new language's name.
    static Platform::Event<const std::string&> OnLanguageChanged;

private:
    GameBus() = default;
};

}  // namespace Ondel
