#pragma once

namespace Platform {
class GameObject;
class Scene;
}  // namespace Platform

namespace Brolt {
class CoreUpgrades;
class CurrencySpawner;
class Main;
class PowerUps;
}  // namespace Brolt

namespace App {

/// The pick-up template (Locator::currencyTemplate): a Currency with its body, solid collider on
/// the Currency layer, CustomGravity and one emoji visual per droppable type, all switched off.
void BuildCurrency(Platform::GameObject& root);

/// The pick-up pool; sets `main`'s spawner and pick-up template.
Brolt::CurrencySpawner& BuildCurrencySpawner(Platform::Scene& scene, Brolt::Main& main);
/// The power-ups component; sets `main.powerUps`.
Brolt::PowerUps& BuildPowerUps(Platform::Scene& scene, Brolt::Main& main);
/// The core upgrades component; sets `main.coreUpgrades`.
Brolt::CoreUpgrades& BuildCoreUpgrades(Platform::Scene& scene, Brolt::Main& main);

}  // namespace App
