#pragma once

#include "framework/base/closable_popup.h"

namespace Ondel {

/// Said when a network action finds no connection: its title and close button.
class NoInternetPopup : public ClosablePopup {};

}  // namespace Ondel
