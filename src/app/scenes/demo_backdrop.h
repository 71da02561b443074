#pragma once

namespace Platform {
class Camera;
class GameObject;
class Scene;
}  // namespace Platform

namespace App {

/// The showcases' main camera over the game's dark purple, with the scene's event system.
Platform::Camera& AddDemoCamera(Platform::Scene& scene);
/// The showcases' backdrop: the game's vertical gradient on a camera canvas, with the title
/// when `isTitled`. Returns the canvas.
Platform::GameObject& AddDemoBackdrop(Platform::Scene& scene, Platform::Camera& camera,
                                      bool isTitled);

}  // namespace App
