#pragma once

namespace Platform {
class Camera;
class Scene;
}  // namespace Platform

namespace Brolt {
class GameOverScreenHandler;
}

namespace App {

/// Names of the game-over screen's objects, for tests and the bot that find them.
namespace GameOverNames {
inline constexpr const char* kScreen = "GameOverScreen";
inline constexpr const char* kReviewPopup = "reviewPopup";
inline constexpr const char* kLevelFailedPopup = "levelFailedPopup";
inline constexpr const char* kLevelCompletedPopup = "levelCompletedPopup";
}  // namespace GameOverNames

/// The game-over screen, switched off: a camera canvas over the heads-up display and under the
/// popups, with the revive offer, the failed panel and the completed panel.
Brolt::GameOverScreenHandler& BuildGameOverScreen(Platform::Scene& scene, Platform::Camera& camera);

}  // namespace App
