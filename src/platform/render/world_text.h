#pragma once

#include <string>

#include "platform/render/color.h"
#include "platform/render/text_rasterizer.h"
#include "platform/render/world_drawable.h"

namespace Platform {

/// Text placed in the world (number tags, floating "$N" texts), facing the camera and turned
/// with the object about z. White glyphs tinted by `color`; the outline stays dark.
class WorldText final : public WorldDrawable {
public:
    std::string text;
    FontWeight weight = FontWeight::Bold;
    /// World height of one line of text, before the object's scale.
    float lineHeight = 1.0f;
    Color color = Color::White();
    /// A dark rim around the glyphs, for text over the busy field.
    bool hasOutline = false;
    /// Which side of the text sits on the object's position (vertically it is centred), and how
    /// the lines of a wrapped text line up.
    TextAlign alignment = TextAlign::Center;
    /// World units before wrapping to the next line; 0 wraps only at '\n'.
    float wrapWidth = 0.0f;

    void DrawWorld(RenderSystem& system, const WorldPlacement& placement) override;
};

}  // namespace Platform
