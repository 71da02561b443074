#pragma once

#include "platform/core/vector.h"

namespace Brolt {

/// A firing pattern: lays out one volley of pooled projectiles.
class IShootingBehaviour {
public:
    virtual ~IShootingBehaviour() = default;
    virtual void Shoot(Platform::Vector3 weaponPosition, float speed, Platform::Vector3 direction,
                       int damage) = 0;
};

}  // namespace Brolt
