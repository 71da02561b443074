/*
 * Lets rendering tests draw without a window and examine the finished picture. A test creates an
 * offscreen render system, then reads single pixels or counts those in an area that differ from a
 * background or meet a condition. DeviceBoundsOf turns a UI rect into the kind of area the
 * counting functions take.
 */
#include "support/render_pixels.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <utility>

#include "platform/core/vector.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/sdl/sdl_render_device.h"
#include "platform/render/sdl/sdl_render_setup.h"
#include "platform/ui/rect_transform.h"

namespace Testing {

std::ostream& operator<<(std::ostream& stream, const Rgba& pixel) {
    return stream << "rgba(" << pixel.r << ", " << pixel.g << ", " << pixel.b << ", " << pixel.a
                  << ")";
}

// A position outside the picture fails the test and returns a default Rgba instead of reading
// beyond the buffer. A picture without data gives the same default, with no failure of its own.
Rgba PixelAt(const Platform::PixelImage& image, int x, int y) {
    EXPECT_TRUE(x >= 0 && y >= 0 && x < image.width && y < image.height)
        << "pixel (" << x << ", " << y << ") is outside a " << image.width << " x " << image.height
        << " picture";
    if (x < 0 || y < 0 || x >= image.width || y >= image.height || image.rgba == nullptr) {
        return {};
    }
    // Rows follow each other without padding, four bytes to a pixel: in a picture 100 wide, pixel
    // (3, 2) starts at byte (2 * 100 + 3) * 4 = 812.
    const uint8_t* pixel = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

// The limit is inclusive and alpha counts too: with tolerance 2, 102 matches 100 but 103 does not.
bool IsNear(Rgba pixel, Rgba expected, int tolerance) {
    return std::abs(pixel.r - expected.r) <= tolerance &&
           std::abs(pixel.g - expected.g) <= tolerance &&
           std::abs(pixel.b - expected.b) <= tolerance &&
           std::abs(pixel.a - expected.a) <= tolerance;
}

int CountPixelsUnlike(const Platform::PixelImage& image, const Platform::ScreenRect& area,
                      Rgba background, int tolerance) {
    // Rounds outwards to include partly covered pixels: x 10.4 with width 5 covers columns 10 to
    // 15. Clamping keeps PixelAt inside the picture, and an area wholly outside counts 0.
    int left = std::max(0, static_cast<int>(std::floor(area.x)));
    int top = std::max(0, static_cast<int>(std::floor(area.y)));
    int right = std::min(image.width, static_cast<int>(std::ceil(area.x + area.width)));
    int bottom = std::min(image.height, static_cast<int>(std::ceil(area.y + area.height)));
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (!IsNear(PixelAt(image, x, y), background, tolerance)) ++count;
        }
    }
    return count;
}

int CountPixelsWhere(const Platform::PixelImage& image, const Platform::ScreenRect& area,
                     const std::function<bool(const Rgba&)>& isWanted) {
    int count = 0;
    // Cuts off fractions at both edges, unlike CountPixelsUnlike: x 10.4 with width 5 covers
    // columns 10 to 14 here.
    for (int y = std::max(0, static_cast<int>(area.y));
         y < std::min(image.height, static_cast<int>(area.y + area.height)); ++y) {
        for (int x = std::max(0, static_cast<int>(area.x));
             x < std::min(image.width, static_cast<int>(area.x + area.width)); ++x) {
            if (isWanted(PixelAt(image, x, y))) ++count;
        }
    }
    return count;
}

void UseOffscreenVideoDriver() {
    // The 1 replaces a value already set. SDL reads the variable when video starts, so this has to
    // run before that.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

std::unique_ptr<Platform::RenderSystem> CreateOffscreenRenderSystem(int width, int height) {
    UseOffscreenVideoDriver();
    std::unique_ptr<Platform::SdlRenderDevice> device =
        Platform::SdlRenderDevice::CreateOffscreen(width, height);
    // Callers must check for null, which means that no offscreen device could be created.
    if (device == nullptr) return nullptr;
    return Platform::CreateSdlRenderSystem(std::move(device));
}

Platform::ScreenRect DeviceBoundsOf(const Platform::RectTransform& rect,
                                    const Platform::Camera& camera, int deviceHeight) {
    Platform::Vector3 corners[4];
    rect.GetWorldCorners(corners);
    // The bounds start inside out, so the first corner replaces all four.
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const Platform::Vector3& corner : corners) {
        const Platform::Vector3 screen = camera.WorldToScreenPoint(corner);
        // Screen y grows upwards and device y downwards: at height 960, screen y 900 becomes 60.
        // Taking extremes over four corners also encloses a rotated rect.
        const float deviceY = static_cast<float>(deviceHeight) - screen.y;
        minX = std::min(minX, screen.x);
        maxX = std::max(maxX, screen.x);
        minY = std::min(minY, deviceY);
        maxY = std::max(maxY, deviceY);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace Testing
