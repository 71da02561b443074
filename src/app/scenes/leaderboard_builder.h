#pragma once

namespace Platform {
class Camera;
class Scene;
}  // namespace Platform

namespace Brolt {
class LeaderboardCanvas;
}

namespace App {

namespace LeaderboardNames {
inline constexpr const char* kCanvas = "LeaderboardCanvas";
inline constexpr const char* kScroll = "Scroll";
inline constexpr const char* kContent = "Content";
inline constexpr const char* kPinnedRow = "PinnedPlayerRow";
inline constexpr const char* kInfoButton = "InfoButton";
inline constexpr const char* kPyramid = "LeaderboardPyramid";
}  // namespace LeaderboardNames

/// The league table's own canvas, switched off: under the home screen's bars, over play.
Brolt::LeaderboardCanvas& BuildLeaderboardCanvas(Platform::Scene& scene, Platform::Camera& camera);

}  // namespace App
