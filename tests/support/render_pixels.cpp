#include "support/render_pixels.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>

namespace Testing {

std::ostream& operator<<(std::ostream& stream, const Rgba& pixel) {
    return stream << "rgba(" << pixel.r << ", " << pixel.g << ", " << pixel.b << ", " << pixel.a
                  << ")";
}

Rgba PixelAt(const Platform::PixelImage& image, int x, int y) {
    EXPECT_TRUE(x >= 0 && y >= 0 && x < image.width && y < image.height)
        << "pixel (" << x << ", " << y << ") is outside a " << image.width << " x " << image.height
        << " picture";
    if (x < 0 || y < 0 || x >= image.width || y >= image.height || image.rgba == nullptr) {
        return {};
    }
    const uint8_t* pixel = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

bool IsNear(Rgba pixel, Rgba expected, int tolerance) {
    return std::abs(pixel.r - expected.r) <= tolerance &&
           std::abs(pixel.g - expected.g) <= tolerance &&
           std::abs(pixel.b - expected.b) <= tolerance &&
           std::abs(pixel.a - expected.a) <= tolerance;
}

int CountPixelsUnlike(const Platform::PixelImage& image, const Platform::ScreenRect& area,
                      Rgba background, int tolerance) {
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

void UseOffscreenVideoDriver() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

}  // namespace Testing
