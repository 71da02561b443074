#pragma once

#include "framework/screens/answered_popup.h"

namespace Ondel {

/// Said when a rewarded video was asked for and none was ready. Its close button (debounced)
/// appends "0" to Prefs::RateUsValidation before closing, as the other prompts do.
class VideoNotFoundPopup : public AnsweredPopup {};

}  // namespace Ondel
