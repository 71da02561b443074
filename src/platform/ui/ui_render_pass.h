#pragma once

#include <climits>
#include <vector>

#include "platform/render/render_pass.h"
#include "platform/ui/ui_draw_list.h"

namespace Platform {

/// Draws the UI canvases: every active canvas unit back to front (camera and world canvases,
/// then overlays, each by sorting order), each one's graphics in hierarchy order, with group
/// alpha, RectMask2D clips (scroll viewports), turns, scales and press shrinks applied. Text,
/// emoji and turned shapes come from the current RenderSystem. Add it with
/// RenderSystem::AddPass(pass, UIRenderPass::kOrder) and remove it before it goes.
class UIRenderPass : public RenderPass {
public:
    static constexpr int kOrder = 100;

    /// Draws only canvases whose sorting order lies in min..max, so that a background canvas
    /// can go in a second pass below the world.
    void SetSortingOrderRange(int min, int max);

    void Draw(RenderDevice& device) override;

private:
    int minSortingOrder = INT_MIN;
    int maxSortingOrder = INT_MAX;
    std::vector<UIDrawItem> items;
};

}  // namespace Platform
