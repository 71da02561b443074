#pragma once

namespace Platform {
class Scene;
}

namespace App {

inline constexpr const char* kPopupDemoSceneName = "PopupDemo";

/// Every framework popup in turn, each shown for 2 s of real time and closed, over a dark
/// screen: opened through the UI controller as the game opens them. The message popup comes
/// first, once as information and once as a question; then every template of the container.
void BuildPopupDemoScene(Platform::Scene& scene);

}  // namespace App
