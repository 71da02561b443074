#pragma once

#include "platform/render/render_device.h"

namespace Platform {

/// A transparent `width` x `height` picture.
PixelImage MakeImage(int width, int height);
PixelImage CopyImage(const PixelImage& image);

/// Resamples `source` to `width` x `height`: an area average when shrinking, bilinear when
/// growing. Colours are weighted by alpha, so transparent pixels do not darken the edges.
PixelImage ScaleSmooth(const PixelImage& source, int width, int height);

/// Crops `source` to its visible pixels and scales them, keeping their aspect, to fit a
/// `side` x `side` picture, centred. A fully transparent source gives a transparent square.
PixelImage FitIntoSquare(const PixelImage& source, int side);

/// Shapes drawn by RasterizeShape, white on transparent (colour comes from the tint).
enum class ShapeKind { Circle, RoundedRect, Capsule };

/// A smooth-edged white shape filling `width` x `height`: an ellipse for Circle, a rectangle
/// with corners of `cornerFraction` of the shorter side (0..0.5) for RoundedRect, fully round
/// ends for Capsule.
PixelImage RasterizeShape(ShapeKind kind, int width, int height, float cornerFraction = 0.0f);

}  // namespace Platform
