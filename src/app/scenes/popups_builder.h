#pragma once

namespace Platform {
class Camera;
class Scene;
}  // namespace Platform

namespace Brolt {
class LeaderboardCanvas;
class Main;
class Popups;
}  // namespace Brolt

namespace App {

/// Names of the objects under the game's Popups registry, for tests that find them.
namespace PopupsNames {
inline constexpr const char* kPopups = "Popups";
inline constexpr const char* kPausePopup = "PausePopup";
inline constexpr const char* kGeneralPopup = "GeneralPopup";
inline constexpr const char* kProfilePopup = "ProfilePopup";
inline constexpr const char* kCheatConsole = "CheatConsole";
}  // namespace PopupsNames

/// The game scene's overlay popups on one canvas over the menus and the heads-up display: the
/// pause, message and profile popups and the cheat console, each switched off, and the registry
/// that reaches them (main.popups). The league table is the scene's own; the shooter shop is
/// left empty.
Brolt::Popups& BuildPopups(Platform::Scene& scene, Brolt::Main& main, Platform::Camera& camera,
                           Brolt::LeaderboardCanvas* leaderboard);

}  // namespace App
