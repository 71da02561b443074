#pragma once

#include "platform/core/behaviour.h"

namespace Brolt {

/// The gameplay screen: the field, the heads-up display and the level controller.
class GameplayScreenHandler : public Platform::Behaviour {};

}  // namespace Brolt
