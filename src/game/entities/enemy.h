#pragma once

#include "platform/core/behaviour.h"

namespace Brolt {

/// A ball of the field: pooled by EnemySpawner.
class Enemy : public Platform::Behaviour {};

}  // namespace Brolt
