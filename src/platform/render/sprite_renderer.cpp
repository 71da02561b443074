#include "platform/render/sprite_renderer.h"

#include <cmath>

#include "platform/core/transform.h"
#include "platform/render/render_system.h"

namespace Platform {

void SpriteRenderer::DrawWorld(RenderSystem& system, const WorldPlacement& placement) {
    if (sprite.IsEmpty()) return;
    Vector3 scale = transform().LossyScale();
    float width = size.x * std::abs(scale.x) * placement.pixelsPerUnit;
    float height = size.y * std::abs(scale.y) * placement.pixelsPerUnit;
    ScreenRect rect{placement.center.x - width * 0.5f, placement.center.y - height * 0.5f, width,
                    height};
    system.DrawSprite(sprite, rect, color, placement.degrees);
}

}  // namespace Platform
