#pragma once

#include "framework/base/closable_popup.h"

namespace Ondel {

/// Said when no rewarded video could be shown: its title and close button.
class VideoNotFoundPopup : public ClosablePopup {};

}  // namespace Ondel
