/*
 * Makes and reshapes RGBA pictures on the CPU. ScaleSmooth turns bytes into premultiplied floats,
 * resamples the rows, then the columns, and turns the result back into straight bytes.
 * FitIntoSquare finds the visible bounds, crops to them and hands the crop to ScaleSmooth before
 * centring it. RasterizeShape works apart from these, turning a distance to the shape's edge into
 * alpha for each pixel. New pictures come from MakeImage, and the other steps rely on its pixels
 * starting out transparent.
 */
#include "platform/render/image_ops.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace Platform {
namespace {

// Premultiplied float pixels, so that averaging never bleeds the colour of invisible pixels.
struct FloatImage {
    int width = 0;
    int height = 0;
    std::vector<float> values;  // r, g, b, a per pixel, colour multiplied by alpha
};

// An even mix of opaque red and transparent green sums to red 0.5, green 0, alpha 0.5; ToStraight
// divides by the alpha and gets pure red at half alpha, with no trace of green.
FloatImage ToPremultiplied(const PixelImage& image) {
    FloatImage result{image.width, image.height, {}};
    size_t count = static_cast<size_t>(image.width) * image.height;
    result.values.resize(count * 4);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* pixel = &image.rgba[i * 4];
        float alpha = pixel[3] / 255.0f;
        result.values[i * 4 + 0] = pixel[0] / 255.0f * alpha;
        result.values[i * 4 + 1] = pixel[1] / 255.0f * alpha;
        result.values[i * 4 + 2] = pixel[2] / 255.0f * alpha;
        result.values[i * 4 + 3] = alpha;
    }
    return result;
}

PixelImage ToStraight(const FloatImage& image) {
    PixelImage result = MakeImage(image.width, image.height);
    size_t count = static_cast<size_t>(image.width) * image.height;
    auto toByte = [](float value) {
        return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    for (size_t i = 0; i < count; ++i) {
        float alpha = image.values[i * 4 + 3];
        uint8_t* pixel = &result.rgba[i * 4];
        // Skipping keeps the zeros from MakeImage and avoids a division by zero.
        if (alpha <= 0.0f) continue;
        pixel[0] = toByte(image.values[i * 4 + 0] / alpha);
        pixel[1] = toByte(image.values[i * 4 + 1] / alpha);
        pixel[2] = toByte(image.values[i * 4 + 2] / alpha);
        pixel[3] = toByte(alpha);
    }
    return result;
}

// Weights of source samples for each target sample along one axis.
struct Tap {
    int index;
    float weight;
};

// Builds the weights once per axis so that all rows or columns can share them. The weights of one
// target sample add up to 1 apart from float rounding, which keeps brightness and alpha unchanged
// in flat areas.
std::vector<std::vector<Tap>> AxisTaps(int sourceLength, int targetLength) {
    std::vector<std::vector<Tap>> taps(targetLength);
    float scale = static_cast<float>(sourceLength) / static_cast<float>(targetLength);
    for (int target = 0; target < targetLength; ++target) {
        std::vector<Tap>& row = taps[target];
        // Shrinking 3 samples to 2 gives scale 1.5: target 0 covers [0, 1.5), so source 0 weighs 1
        // / 1.5 = 2/3 and source 1 weighs 0.5 / 1.5 = 1/3.
        if (scale > 1.0f) {
            // Each target pixel covers [begin, end) of the source; weight by the overlap.
            float begin = target * scale;
            float end = begin + scale;
            int first = static_cast<int>(std::floor(begin));
            // An end exactly on a sample border does not take in the next sample, and the min
            // keeps float rounding from stepping past the source's last one.
            int last = std::min(sourceLength - 1, static_cast<int>(std::ceil(end)) - 1);
            for (int source = first; source <= last; ++source) {
                float overlap =
                    std::min(end, source + 1.0f) - std::max(begin, static_cast<float>(source));
                if (overlap > 0.0f) row.push_back({source, overlap / scale});
            }
        } else {
            // Lines up sample centres, not left edges. Growing 2 to 4 gives scale 0.5: target 1
            // lands at 0.25 and takes 0.75 of source 0 and 0.25 of source 1.
            float centre = (target + 0.5f) * scale - 0.5f;
            int left = static_cast<int>(std::floor(centre));
            float fraction = centre - left;
            // Near the borders a neighbour lies outside the source, so the edge sample stands in
            // for it: target 0 of that example lands at -0.25, and both taps fall on source 0.
            int clampedLeft = std::clamp(left, 0, sourceLength - 1);
            int clampedRight = std::clamp(left + 1, 0, sourceLength - 1);
            row.push_back({clampedLeft, 1.0f - fraction});
            row.push_back({clampedRight, fraction});
        }
    }
    return taps;
}

FloatImage ResampleRows(const FloatImage& source, int targetWidth) {
    FloatImage result{targetWidth, source.height, {}};
    // Starts at zero because the taps below add into it.
    result.values.assign(static_cast<size_t>(targetWidth) * source.height * 4, 0.0f);
    std::vector<std::vector<Tap>> taps = AxisTaps(source.width, targetWidth);
    for (int y = 0; y < source.height; ++y) {
        const float* sourceRow = &source.values[static_cast<size_t>(y) * source.width * 4];
        float* targetRow = &result.values[static_cast<size_t>(y) * targetWidth * 4];
        for (int x = 0; x < targetWidth; ++x) {
            for (const Tap& tap : taps[x]) {
                for (int channel = 0; channel < 4; ++channel) {
                    targetRow[x * 4 + channel] += sourceRow[tap.index * 4 + channel] * tap.weight;
                }
            }
        }
    }
    return result;
}

FloatImage ResampleColumns(const FloatImage& source, int targetHeight) {
    FloatImage result{source.width, targetHeight, {}};
    result.values.assign(static_cast<size_t>(source.width) * targetHeight * 4, 0.0f);
    std::vector<std::vector<Tap>> taps = AxisTaps(source.height, targetHeight);
    // Whole rows are blended at once, since every value in a target row uses the same vertical
    // taps.
    size_t rowValues = static_cast<size_t>(source.width) * 4;
    for (int y = 0; y < targetHeight; ++y) {
        float* targetRow = &result.values[y * rowValues];
        for (const Tap& tap : taps[y]) {
            const float* sourceRow = &source.values[tap.index * rowValues];
            for (size_t i = 0; i < rowValues; ++i) targetRow[i] += sourceRow[i] * tap.weight;
        }
    }
    return result;
}

// Signed distance from (px, py) to a rectangle of half size `half` centred at the origin with
// corners rounded by `radius`: negative inside.
float RoundedBoxDistance(float px, float py, float halfWidth, float halfHeight, float radius) {
    // The absolute values fold the four quadrants into one, and q is then the offset from the
    // centre of that corner's arc. With half size 10 x 5 and radius 2, the point (10, 0) gives q =
    // (2, -3), outside 2, inside 0 and distance 0: on the edge.
    float qx = std::abs(px) - (halfWidth - radius);
    float qy = std::abs(py) - (halfHeight - radius);
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    float inside = std::min(std::max(qx, qy), 0.0f);
    return outside + inside - radius;
}

}  // namespace

PixelImage MakeImage(int width, int height) {
    PixelImage image;
    image.width = std::max(width, 0);
    image.height = std::max(height, 0);
    // The cast comes first so that the product is worked out in size_t and not in int.
    size_t bytes = static_cast<size_t>(image.width) * image.height * 4;
    image.rgba = std::make_unique<uint8_t[]>(bytes);  // value-initialised: transparent
    return image;
}

PixelImage CopyImage(const PixelImage& image) {
    PixelImage copy = MakeImage(image.width, image.height);
    if (image.rgba != nullptr) {
        std::memcpy(copy.rgba.get(), image.rgba.get(),
                    static_cast<size_t>(image.width) * image.height * 4);
    }
    return copy;
}

PixelImage ScaleSmooth(const PixelImage& source, int width, int height) {
    // Must come before any resampling, because AxisTaps divides by the target length. A source
    // without pixels still yields a picture of the asked size, only transparent.
    if (width <= 0 || height <= 0) return MakeImage(0, 0);
    if (source.width <= 0 || source.height <= 0 || source.rgba == nullptr) {
        return MakeImage(width, height);
    }
    // An exact copy also keeps the colour of fully transparent pixels, which the trip through
    // floats would set to zero.
    if (source.width == width && source.height == height) return CopyImage(source);
    FloatImage premultiplied = ToPremultiplied(source);
    return ToStraight(ResampleColumns(ResampleRows(premultiplied, width), height));
}

PixelImage FitIntoSquare(const PixelImage& source, int side) {
    PixelImage square = MakeImage(side, side);
    if (side <= 0 || source.rgba == nullptr) return square;
    // The bounds start inside out, so right stays below left when no pixel has any alpha.
    int left = source.width;
    int top = source.height;
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
            if (source.rgba[(static_cast<size_t>(y) * source.width + x) * 4 + 3] == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < left) return square;
    int cropWidth = right - left + 1;
    int cropHeight = bottom - top + 1;
    PixelImage cropped = MakeImage(cropWidth, cropHeight);
    for (int y = 0; y < cropHeight; ++y) {
        std::memcpy(&cropped.rgba[static_cast<size_t>(y) * cropWidth * 4],
                    &source.rgba[(static_cast<size_t>(top + y) * source.width + left) * 4],
                    static_cast<size_t>(cropWidth) * 4);
    }
    // The longer side fills the square: a 40 x 10 crop in side 20 has scale 0.5 and becomes 20 x
    // 5, with 7 free rows above and 8 below.
    float scale = static_cast<float>(side) / static_cast<float>(std::max(cropWidth, cropHeight));
    // A very thin crop could round to nothing: 1 x 100 in side 20 gives a width of 0.2, which is
    // held at 1.
    int fittedWidth = std::clamp(static_cast<int>(std::lround(cropWidth * scale)), 1, side);
    int fittedHeight = std::clamp(static_cast<int>(std::lround(cropHeight * scale)), 1, side);
    PixelImage fitted = ScaleSmooth(cropped, fittedWidth, fittedHeight);
    int offsetX = (side - fittedWidth) / 2;
    int offsetY = (side - fittedHeight) / 2;
    for (int y = 0; y < fittedHeight; ++y) {
        std::memcpy(&square.rgba[(static_cast<size_t>(offsetY + y) * side + offsetX) * 4],
                    &fitted.rgba[static_cast<size_t>(y) * fittedWidth * 4],
                    static_cast<size_t>(fittedWidth) * 4);
    }
    return square;
}

PixelImage RasterizeShape(ShapeKind kind, int width, int height, float cornerFraction) {
    PixelImage image = MakeImage(width, height);
    if (width <= 0 || height <= 0) return image;
    float halfWidth = width * 0.5f;
    float halfHeight = height * 0.5f;
    float shorterHalf = std::min(halfWidth, halfHeight);
    float radius = 0.0f;
    if (kind == ShapeKind::Capsule) radius = shorterHalf;
    if (kind == ShapeKind::RoundedRect)
        radius = std::clamp(cornerFraction, 0.0f, 0.5f) * 2.0f * shorterHalf;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Measured at the pixel's centre, from the middle of the picture.
            float px = x + 0.5f - halfWidth;
            float py = y + 0.5f - halfHeight;
            float distance;
            if (kind == ShapeKind::Circle) {
                // Distance to an ellipse, scaled to pixels by the shorter radius; exact for a
                // circle and close enough at the edge of an ellipse.
                float normalised = std::hypot(px / halfWidth, py / halfHeight);
                distance = (normalised - 1.0f) * shorterHalf;
            } else {
                distance = RoundedBoxDistance(px, py, halfWidth, halfHeight, radius);
            }
            // Makes an edge one pixel wide: distance -0.5 or less is solid, 0 gives half alpha,
            // and 0.5 or more is empty.
            float coverage = std::clamp(0.5f - distance, 0.0f, 1.0f);
            uint8_t* pixel = &image.rgba[(static_cast<size_t>(y) * width + x) * 4];
            // White even where alpha is 0, so blending neighbouring pixels does not pull the edge
            // towards black.
            pixel[0] = pixel[1] = pixel[2] = 255;
            pixel[3] = static_cast<uint8_t>(std::lround(coverage * 255.0f));
        }
    }
    return image;
}

}  // namespace Platform
