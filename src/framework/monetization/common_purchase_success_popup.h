#pragma once

#include "framework/base/titled_message_popup.h"

namespace Ondel {

/// Said after a purchase: the message's title and text and a close button.
class CommonPurchaseSuccessPopup : public TitledMessagePopup {};

}  // namespace Ondel
