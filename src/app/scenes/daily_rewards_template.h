#pragma once

#include "framework/base/template_container.h"

namespace App {

/// The week of login rewards: the top bar over the dimmed screen, and a tall panel with its
/// title, a scrolling list of seven day cards in day order and the Continue button.
Ondel::PopupTemplate<Ondel::DailyRewardsPopup> DailyRewardsPopupTemplate();

}  // namespace App
