#pragma once

#include "platform/core/vector.h"

namespace Platform {

/// A rectangle in window pixels: origin at the top-left corner, y growing downwards.
struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr bool operator==(const ScreenRect&) const = default;
    constexpr bool Contains(Vector2 point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// The overlap of two rectangles; empty (zero size) when they do not meet.
    ScreenRect Intersection(const ScreenRect& other) const;
};

}  // namespace Platform
