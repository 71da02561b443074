#pragma once

#include "framework/screens/answered_popup.h"

namespace Ondel {

/// The support contact: how to reach the maker. Its close button records a close.
class SupportPopup : public AnsweredPopup {};

}  // namespace Ondel
