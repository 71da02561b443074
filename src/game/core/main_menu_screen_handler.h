#pragma once

#include "platform/core/behaviour.h"

namespace Brolt {

/// The home screen of the game scene.
class MainMenuScreenHandler : public Platform::Behaviour {};

}  // namespace Brolt
