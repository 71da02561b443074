#pragma once

namespace Platform {
class Scene;
}

namespace App {

/// The framework's application objects: the scene and focus listener, the touch switch, the
/// loading panel, the UI sounds, the advert manager, the remote-configuration manager, and the
/// sign-in with the cloud storage sync.
void BuildAppFramework(Platform::Scene& scene);

}  // namespace App
