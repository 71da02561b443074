#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <tuple>

#include "platform/render/image_ops.h"
#include "platform/render/render_device.h"

namespace Platform {

/// Generated white shapes as textures, one per kind, pixel size and corner radius, kept for
/// reuse. Callers round sizes to a few steps so that the cache stays small.
class ShapeAtlas {
public:
    explicit ShapeAtlas(RenderDevice& renderDevice) : device(renderDevice) {}

    /// Null for a non-positive size.
    std::shared_ptr<Texture> Get(ShapeKind kind, int width, int height, float cornerFraction);
    size_t MemoryBytes() const { return memoryBytes; }
    size_t CachedCount() const { return textures.size(); }

private:
    RenderDevice& device;
    std::map<std::tuple<int, int, int, int>, std::shared_ptr<Texture>> textures;
    size_t memoryBytes = 0;
};

}  // namespace Platform
