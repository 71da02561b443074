#pragma once

#include "platform/core/behaviour.h"

namespace Brolt {

/// The splash screen of the game scene.
class SplashScreenHandler : public Platform::Behaviour {};

}  // namespace Brolt
