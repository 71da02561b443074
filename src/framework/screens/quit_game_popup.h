#pragma once

#include "framework/base/closable_popup.h"

namespace Ondel {

/// The quit prompt: its title and close button.
class QuitGamePopup : public ClosablePopup {};

}  // namespace Ondel
