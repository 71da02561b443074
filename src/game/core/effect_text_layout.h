#pragma once

#include <vector>

#include "platform/core/vector.h"

namespace Brolt {

/// A text's footprint in the field's plane: its centre and half its width and height.
struct TextBox {
    Platform::Vector2 center;
    Platform::Vector2 halfSize;

    bool Overlaps(const TextBox& other) const;
};

/// The part of the field's plane the camera shows, in world units.
struct ViewRect {
    float left = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float top = 0.0f;
};

/// Where floating effect texts (praise words, coin amounts) go so that each reads whole.
namespace EffectTextLayout {

/// The centre that keeps `box` inside `view`, `margin` in from the sides (a box wider than
/// that is centred on the view).
Platform::Vector2 KeepInside(const TextBox& box, const ViewRect& view, float margin);

/// KeepInside, then stacked clear of every box in `taken` it would overlap: above them, `gap`
/// apart, or below them when above would leave the view's top; where neither fits it stays
/// above.
Platform::Vector2 PlaceClear(const TextBox& box, const std::vector<TextBox>& taken,
                             const ViewRect& view, float margin, float gap);

}  // namespace EffectTextLayout

}  // namespace Brolt
