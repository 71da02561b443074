#pragma once

#include "framework/base/closable_popup.h"

namespace Ondel {

/// The daily rewards: its title and close button.
class DailyRewardsPopup : public ClosablePopup {};

}  // namespace Ondel
