#include "game/entities/game_layers.h"

#include "platform/physics/physics_layers.h"

namespace Brolt {

void GameLayers::Configure(Platform::PhysicsLayers& layers) {
    layers.IgnoreLayerCollision(Enemy, Enemy);
    layers.IgnoreLayerCollision(Enemy, Currency);
    layers.IgnoreLayerCollision(Enemy, Ceiling);
    layers.IgnoreLayerCollision(Currency, Ammo);
    layers.IgnoreLayerCollision(Currency, Ceiling);
    layers.IgnoreLayerCollision(Ammo, Ammo);
    layers.IgnoreLayerCollision(Ammo, Player);
    layers.IgnoreLayerCollision(Player, Ceiling);
}

}  // namespace Brolt
