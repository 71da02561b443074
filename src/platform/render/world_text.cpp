#include "platform/render/world_text.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/transform.h"
#include "platform/render/render_system.h"

namespace Platform {
namespace {

// Outline thickness as a fraction of the font's pixel size.
constexpr float kOutlineFraction = 0.08f;

}  // namespace

void WorldText::DrawWorld(RenderSystem& system, const WorldPlacement& placement) {
    if (text.empty() || lineHeight <= 0.0f) return;
    Vector3 scale = transform().LossyScale();
    float linePixels = lineHeight * std::abs(scale.y) * placement.pixelsPerUnit;
    if (linePixels < 1.0f) return;
    float lineRatio = system.LineHeightPerPixelSize(weight);
    TextStyle style;
    style.weight = weight;
    style.pixelSize = RenderSystem::TextPixelSizeStep(linePixels / lineRatio);
    // Rasterised at a stepped size, drawn at the exact one.
    float stretch = linePixels / (lineRatio * static_cast<float>(style.pixelSize));
    style.outlinePixels =
        hasOutline ? std::max(1, static_cast<int>(std::lround(style.pixelSize * kOutlineFraction)))
                   : 0;
    style.align = alignment;
    if (wrapWidth > 0.0f) {
        style.wrapWidth = std::max(
            1, static_cast<int>(wrapWidth * std::abs(scale.x) * placement.pixelsPerUnit / stretch));
    }
    std::shared_ptr<Texture> texture = system.Text().Rasterize(text, style);
    if (texture == nullptr) return;
    float width = texture->Width() * stretch;
    float height = texture->Height() * stretch;
    // The anchor is the object's position; turning happens about the picture's centre, so
    // move the centre along the turned x axis.
    float shift = 0.0f;
    if (alignment == TextAlign::Left) shift = width * 0.5f;
    if (alignment == TextAlign::Right) shift = -width * 0.5f;
    float radians = placement.degrees * std::numbers::pi_v<float> / 180.0f;
    Vector2 center = placement.center + Vector2{std::cos(radians), std::sin(radians)} * shift;
    ScreenRect rect{center.x - width * 0.5f, center.y - height * 0.5f, width, height};
    system.DrawTextureIfOnScreen(*texture, rect, color, placement.degrees);
}

}  // namespace Platform
