#pragma once

#include "framework/base/closable_popup.h"

namespace Ondel {

/// The language choice: its title and close button.
class LanguageSelectPopup : public ClosablePopup {};

}  // namespace Ondel
