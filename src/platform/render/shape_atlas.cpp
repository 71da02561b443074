#include "platform/render/shape_atlas.h"

#include <algorithm>
#include <cmath>

namespace Platform {
namespace {

// Corner radii closer than this (as a fraction of the shorter side) share a texture.
constexpr float kCornerSteps = 100.0f;

}  // namespace

std::shared_ptr<Texture> ShapeAtlas::Get(ShapeKind kind, int width, int height,
                                         float cornerFraction) {
    if (width <= 0 || height <= 0) return nullptr;
    int corner =
        kind == ShapeKind::RoundedRect
            ? static_cast<int>(std::lround(std::clamp(cornerFraction, 0.0f, 0.5f) * kCornerSteps))
            : 0;
    auto key = std::make_tuple(static_cast<int>(kind), width, height, corner);
    auto found = textures.find(key);
    if (found != textures.end()) return found->second;
    std::shared_ptr<Texture> texture;
    if (device.IsDrawing()) {
        texture = device.CreateTexture(RasterizeShape(kind, width, height, corner / kCornerSteps));
    } else {
        PixelImage sizeOnly;
        sizeOnly.width = width;
        sizeOnly.height = height;
        texture = device.CreateTexture(sizeOnly);
    }
    memoryBytes += texture->ByteSize();
    textures.emplace(key, texture);
    return texture;
}

}  // namespace Platform
