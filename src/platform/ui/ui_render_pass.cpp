#include "platform/ui/ui_render_pass.h"

#include "platform/render/render_device.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_draw_context.h"
#include "platform/ui/ui_geometry.h"

namespace Platform {

void UIRenderPass::SetSortingOrderRange(int min, int max) {
    minSortingOrder = min;
    maxSortingOrder = max;
}

void UIRenderPass::Draw(RenderDevice& device) {
    if (!device.IsDrawing()) return;
    Canvas::ForceUpdateCanvases();
    UIDrawContext context{device, RenderSystem::Current()};
    float screenHeight = static_cast<float>(Screen::Height());
    auto toDevice = [screenHeight](Vector2 point) {
        return Vector2{point.x, screenHeight - point.y};
    };

    for (Canvas* unit : Canvas::InDrawOrder()) {
        if (unit->sortingOrder < minSortingOrder || unit->sortingOrder > maxSortingOrder) continue;
        UIDrawList::Collect(*unit, items);
        for (const UIDrawItem& item : items) {
            if (item.groupAlpha <= 0.0f) continue;
            UIGeometry geometry;
            for (int i = 0; i < 4; ++i) geometry.corners[i] = toDevice(item.DrawnCorner(i));
            geometry.localRect = item.localRect;
            geometry.groupAlpha = item.groupAlpha;
            if (item.hasClip) {
                if (item.clip.width <= 0.0f || item.clip.height <= 0.0f) continue;
                device.PushClip({item.clip.x, screenHeight - item.clip.YMax(), item.clip.width,
                                 item.clip.height});
            }
            item.graphic->Draw(context, geometry);
            if (item.hasClip) device.PopClip();
        }
    }
}

}  // namespace Platform
