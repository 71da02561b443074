#include "game/entities/weapon.h"

#include "game/entities/i_shooting_behaviour.h"

namespace Brolt {

Weapon::~Weapon() = default;

}  // namespace Brolt
