#pragma once

#include "framework/base/closable_popup.h"

namespace Ondel {

/// The update prompt: its title and close button.
class NewUpdate : public ClosablePopup {};

}  // namespace Ondel
