#pragma once

#include "framework/base/closable_popup.h"

namespace Ondel {

/// The settings: its title and close button.
class SettingsScreen : public ClosablePopup {};

}  // namespace Ondel
