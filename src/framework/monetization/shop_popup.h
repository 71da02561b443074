#pragma once

#include "framework/base/closable_popup.h"

namespace Ondel {

/// The shop: its title and close button.
class ShopPopup : public ClosablePopup {};

}  // namespace Ondel
