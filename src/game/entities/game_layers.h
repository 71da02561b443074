#pragma once

namespace Platform {
class PhysicsLayers;
}

namespace Brolt {

/// The game's physics layers, by name.
struct GameLayers {
    static constexpr int Default = 0;
    static constexpr int Enemy = 8;
    static constexpr int Currency = 9;
    static constexpr int Ammo = 10;
    static constexpr int Player = 11;
    static constexpr int Ceiling = 12;

    /// The project's matrix: balls pass through balls and pick-ups, projectiles pass through
    /// projectiles, pick-ups and the shooter, and only projectiles reach the ceiling. Pick-ups
    /// do meet each other unless a collider excludes the Currency layer (a pick-up does so once
    /// it has popped).
    static void Configure(Platform::PhysicsLayers& layers);
};

}  // namespace Brolt
