#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/render/color.h"
#include "platform/render/render_device.h"
#include "platform/render/screen_rect.h"

namespace Platform {
class Camera;
class RectTransform;
class RenderSystem;
}  // namespace Platform

namespace Testing {

/// One RGBA pixel of a picture read back from a device.
struct Rgba {
    int r = 0;
    int g = 0;
    int b = 0;
    int a = 0;

    bool operator==(const Rgba&) const = default;
};

std::ostream& operator<<(std::ostream& stream, const Rgba& pixel);

/// The pixel at (x, y), origin top left; asserts that it is inside the picture.
Rgba PixelAt(const Platform::PixelImage& image, int x, int y);

/// True when every channel is within `tolerance` of `expected`.
bool IsNear(Rgba pixel, Rgba expected, int tolerance = 2);

/// Pixels in `area` (clamped to the picture) whose colour differs from `background` by more
/// than `tolerance` in some channel.
int CountPixelsUnlike(const Platform::PixelImage& image, const Platform::ScreenRect& area,
                      Rgba background, int tolerance = 8);

/// Pixels in `area` (its corners rounded down, clamped to the picture) for which `isWanted`
/// holds.
int CountPixelsWhere(const Platform::PixelImage& image, const Platform::ScreenRect& area,
                     const std::function<bool(const Rgba&)>& isWanted);

/// Makes SDL use its display-less video driver in this process (set before SDL video starts).
void UseOffscreenVideoDriver();

/// A render system on an offscreen SDL device of `width` x `height` pixels with the real fonts,
/// on the display-less video driver; null when SDL cannot make the device. Add it to the
/// engine to draw, and call Platform::Screen::Reset once it is gone.
std::unique_ptr<Platform::RenderSystem> CreateOffscreenRenderSystem(int width, int height);

/// The device pixels (origin top left) that a UI element covers, from its world corners
/// through `camera`, on a device `deviceHeight` pixels high.
Platform::ScreenRect DeviceBoundsOf(const Platform::RectTransform& rect,
                                    const Platform::Camera& camera, int deviceHeight);

}  // namespace Testing
