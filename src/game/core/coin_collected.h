#pragma once

#include <string>

#include "platform/core/behaviour.h"

namespace Platform {
class WorldText;
}

namespace Brolt {

/// The rising "$N" text of a coin pick-up.
class CoinCollected : public Platform::Behaviour {
public:
    Platform::WorldText* collectedText = nullptr;

    /// Shows `text` at alpha 1 fading to 0 over 1 s; at once multiplies this object's local
    /// scale by 3.5 and lifts it 1 unit, then moves it up 10 units over 1 s. Tweens on game
    /// time; earlier tweens of this text are killed first.
    void Init(const std::string& text);
};

}  // namespace Brolt
