#pragma once

#include "platform/core/behaviour.h"

namespace Brolt {

/// Marks the top of the play field, where projectiles are disposed of.
class Ceiling : public Platform::Behaviour {};

}  // namespace Brolt
