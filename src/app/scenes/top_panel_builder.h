#pragma once

namespace Platform {
class Camera;
class Scene;
}  // namespace Platform

namespace Brolt {
class TopPanel;
}

namespace App {

namespace TopPanelNames {
inline constexpr const char* kTopPanel = "TopPanel";
inline constexpr const char* kProfile = "Profile";
inline constexpr const char* kTopLeft = "LevelInfo";
inline constexpr const char* kCoins = "Coins";
inline constexpr const char* kGems = "Gems";
inline constexpr const char* kHearts = "Hearts";
inline constexpr const char* kCups = "Cups";
inline constexpr const char* kSettings = "Settings";
inline constexpr const char* kPause = "Pause";
}  // namespace TopPanelNames

/// The game's top bar, on a canvas of its own over the menu and the play field.
Brolt::TopPanel& BuildTopPanel(Platform::Scene& scene, Platform::Camera& camera);

}  // namespace App
