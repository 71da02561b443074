#pragma once

namespace Platform {
class Scene;
}

namespace App {

inline constexpr const char* kSplashSceneName = "SplashScreen";

/// The launch scene: the logo and the consent gate over the framework's singletons, which then
/// live on through the game scene.
void BuildSplashScene(Platform::Scene& scene);

}  // namespace App
