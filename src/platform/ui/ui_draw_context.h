#pragma once

namespace Platform {

class RenderDevice;
class RenderSystem;

/// What a graphic draws with during the UI pass.
struct UIDrawContext {
    RenderDevice& device;
    /// Text, emoji and turned shapes come from here; without one (a bare device) only plain
    /// unturned shapes and textures are drawn.
    RenderSystem* system = nullptr;
};

}  // namespace Platform
