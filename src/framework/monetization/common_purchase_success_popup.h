#pragma once

#include "framework/base/common_message_popup.h"

namespace Ondel {

/// Said after a purchase or a reward: a common message, and on demand the reward icons that
/// fly to the coin balance.
class CommonPurchaseSuccessPopup : public CommonMessagePopup {
public:
    /// Flies the icons from the screen's centre to the wallet's coin display after `delay`
    /// seconds of game time.
    void PlayGemsBalanceUpdateAnimation(float delay);
};

}  // namespace Ondel
