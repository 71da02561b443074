#pragma once

namespace Platform {
class GameObject;
}

namespace App {

// Names of the ball's parts, for tests and tools that look them up.
namespace EnemyParts {
inline constexpr const char* kRoot = "Enemy";
inline constexpr const char* kXL = "XL";
inline constexpr const char* kL = "L";
inline constexpr const char* kM = "M";
inline constexpr const char* kS = "S";
inline constexpr const char* kTrigger = "Trigger";
inline constexpr const char* kHUD = "HUD";
inline constexpr const char* kHealthCanvas = "HealthCanvas";
}  // namespace EnemyParts

/// The ball template: the physical root with its tag display and four size bodies, each with
/// its colour-emoji faces (default, hit and frozen) and a projectile trigger. Every body's face
/// list reaches the face index its ball types use.
void BuildEnemy(Platform::GameObject& root);

}  // namespace App
