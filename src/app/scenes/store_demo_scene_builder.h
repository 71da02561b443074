#pragma once

namespace Platform {
class Scene;
}

namespace App {

inline constexpr const char* kStoreDemoSceneName = "StoreDemo";

/// The framework shop over a dark screen; 1.5 s of real time after it opens, its first store
/// button is pressed, so the store answers as configured: the sandbox dialog by default,
/// which the player answers, then the success or failure popup.
void BuildStoreDemoScene(Platform::Scene& scene);

}  // namespace App
