#pragma once

#include "framework/base/closable_popup.h"

namespace Ondel {

/// The rating prompt: its title and close button.
class RateUsPopup : public ClosablePopup {};

}  // namespace Ondel
