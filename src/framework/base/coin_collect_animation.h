#pragma once

#include <vector>

#include "framework/base/popup_base_class.h"
#include "platform/core/routine.h"
#include "platform/core/vector.h"

namespace Platform {
class Transform;
}

namespace Ondel {

class TopBar;

/// The coins that fly to the balance label after a reward, each landing with a light haptic.
class CoinCollectAnimation : public PopupBaseClass {
public:
    /// The coin icons, collected from `coinsContainer` as each flight starts.
    std::vector<Platform::Transform*> allElements;
    Platform::Transform* coinsContainer = nullptr;
    /// The target of the last flight.
    Platform::Vector3 elementMovePosition;
    /// The start of the last flight.
    Platform::Vector3 fromPosition;
    /// Not used by the flight.
    TopBar* topBar = nullptr;

    /// Starts the flight from `from` after `delay` seconds of game time; the coins fly to the
    /// balance label's recorded position, so `to` is not used.
    void PlayGemsBalanceUpdateAnimation(Platform::Vector3 from, Platform::Vector3 to, float delay);

private:
    Platform::Routine Fly(Platform::Vector3 from, float delay);
};

}  // namespace Ondel
