#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/render_pass.h"

namespace Platform {

class RenderSystem;
class WorldDrawable;

/// Draws the live world drawables through the main camera: by sortingOrder, then far to near,
/// then creation order. Draws nothing without a main camera.
class WorldRenderPass final : public RenderPass {
public:
    explicit WorldRenderPass(RenderSystem& renderSystem) : system(renderSystem) {}

    void Draw(RenderDevice& device) override;

private:
    struct Entry {
        WorldDrawable* drawable;
        int sortingOrder;
        float depth;
        uint64_t creation;
    };

    RenderSystem& system;
    std::vector<Entry> entries;  // reused between frames
};

}  // namespace Platform
