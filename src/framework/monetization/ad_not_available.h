#pragma once

#include "framework/base/titled_message_popup.h"

namespace Ondel {

/// Shown while a rewarded video is being fetched: the message's title and text and a close
/// button.
class AdNotAvailable : public TitledMessagePopup {};

}  // namespace Ondel
