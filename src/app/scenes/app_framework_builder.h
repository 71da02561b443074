#pragma once

namespace Platform {
class Scene;
}

namespace App {

/// The framework's application objects: the scene and focus listener, the touch switch, the
/// loading panel and the UI sounds.
void BuildAppFramework(Platform::Scene& scene);

}  // namespace App
