#pragma once

#include "framework/base/closable_popup.h"
#include "platform/core/vector.h"

namespace Ondel {

/// The coins that fly to the coin counter after a reward.
class CoinCollectAnimation : public ClosablePopup {
public:
    /// Where the last animation started.
    Platform::Vector3 startPosition;

    /// Starts the flight from `from`; the counter's recorded position is the target, so `to`
    /// is not used.
    void PlayGemsBalanceUpdateAnimation(Platform::Vector3 from, Platform::Vector3 to,
                                        float duration);
};

}  // namespace Ondel
