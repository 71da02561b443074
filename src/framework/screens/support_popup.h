#pragma once

#include "framework/base/closable_popup.h"

namespace Ondel {

/// The support contact: its title and close button.
class SupportPopup : public ClosablePopup {};

}  // namespace Ondel
