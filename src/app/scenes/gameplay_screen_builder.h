#pragma once

namespace Platform {
class Camera;
class GameObject;
class Scene;
}  // namespace Platform

namespace Brolt {
class GameplayScreenHandler;
class Main;
}  // namespace Brolt

namespace App {

/// The gameplay screen: the level controller with the field's background canvas (under the
/// world), the heads-up canvas, the final-ball banner, the tutorial panel and the frost overlay.
/// Sets main.gameplayScreenHandler and main.bossRewardsTemplate, and gives the handler the
/// league table. The screen starts switched off; the states switch it on.
Brolt::GameplayScreenHandler& BuildGameplayScreen(Platform::Scene& scene, Brolt::Main& main,
                                                  Platform::Camera& camera);

/// The overlay after a won boss level, for the heads-up canvas (1080 x 1920 units).
void BuildBossRewards(Platform::GameObject& root);

}  // namespace App
