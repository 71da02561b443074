#pragma once

namespace Platform {

class RenderDevice;

/// One layer of a frame's picture (the world, the UI canvases, ...). The render system draws
/// its passes in ascending order between BeginFrame and EndFrame. Passes must not create or
/// destroy objects.
class RenderPass {
public:
    virtual ~RenderPass() = default;
    virtual void Draw(RenderDevice& device) = 0;
};

}  // namespace Platform
