#pragma once

namespace Platform {
class Scene;
}

namespace App {

inline constexpr const char* kGameSceneName = "GameScene";

/// Builds "GameScene": the bootstrap, the state machine, the four screens and the pools, with
/// every reference and value that the scene sets.
void BuildGameScene(Platform::Scene& scene);

}  // namespace App
