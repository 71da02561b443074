#pragma once

#include "framework/base/closable_popup.h"

namespace Ondel {

/// Said after the account was deleted: its title and close button.
class AccountDeleted : public ClosablePopup {};

}  // namespace Ondel
