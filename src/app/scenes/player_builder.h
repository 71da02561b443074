#pragma once

namespace Platform {
class GameObject;
class Scene;
}  // namespace Platform

namespace Brolt {
class AmmoSpawner;
class Main;
class NormalPlayer;
}  // namespace Brolt

namespace App {

/// The shooter: a hand pointing up at the bottom of the field with its trigger volume, its
/// animations (idle, dead, jitter), the weapon child with its muzzle flash and the hidden health
/// bar. Sets main.player.
Brolt::NormalPlayer& BuildPlayer(Platform::Scene& scene, Brolt::Main& main);

/// The projectile template (Locator::ammoTemplate): a small bright capsule on a kinematic body,
/// with its trigger volume on the child "Trigger".
void BuildAmmo(Platform::GameObject& root);

/// The projectile pool. Sets main.ammoSpawner and main.ammoTemplate.
Brolt::AmmoSpawner& BuildAmmoSpawner(Platform::Scene& scene, Brolt::Main& main);

}  // namespace App
