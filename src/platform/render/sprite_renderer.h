#pragma once

#include "platform/core/vector.h"
#include "platform/render/color.h"
#include "platform/render/sprite.h"
#include "platform/render/world_drawable.h"

namespace Platform {

/// Draws a sprite (emoji or generated shape) in the world, facing the camera, centred on the
/// object, `size` world units before the object's scale, turned with the object about z.
class SpriteRenderer final : public WorldDrawable {
public:
    Sprite sprite;
    /// World units; an emoji keeps its square shape inside it.
    Vector2 size{1.0f, 1.0f};
    /// Multiplies the picture (colour and alpha).
    Color color = Color::White();

    void DrawWorld(RenderSystem& system, const WorldPlacement& placement) override;
};

}  // namespace Platform
