#pragma once

#include "framework/screens/answered_popup.h"

namespace Ondel {

/// Said when a network action finds no connection. Its close button records a close.
class NoInternetPopup : public AnsweredPopup {};

}  // namespace Ondel
