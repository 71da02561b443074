#pragma once

#include "platform/core/vector.h"
#include "platform/render/screen_rect.h"
#include "platform/ui/rect.h"

namespace Platform {

/// Where a UI element lands on the screen this frame, in device pixels (origin top-left, y
/// down), as the draw code needs it.
struct UIGeometry {
    /// The rect's lower-left, upper-left, upper-right and lower-right corners.
    Vector2 corners[4];
    /// The rect in the element's own units.
    Rect localRect;
    /// Product of the CanvasGroups above, 0..1.
    float groupAlpha = 1.0f;

    Vector2 Center() const;
    float Width() const;
    float Height() const;
    /// Clockwise turn of the rect's bottom edge on screen; 0 for a mirrored rect, which is
    /// drawn unmirrored.
    float Degrees() const;
    /// The unrotated rect about the centre.
    ScreenRect Box() const;
    /// The smallest axis-aligned rect around the corners.
    ScreenRect Bounds() const;
    /// A point given as fractions of the rect: u from the left edge, v from the bottom edge.
    Vector2 PointAt(float u, float v) const;
    /// Screen pixels per UI unit along the rect's height (its width when it has no height).
    float PixelsPerUnit() const;
    /// Rotates `point` about the centre by Degrees(), for content laid out in Box().
    Vector2 RotateAboutCenter(Vector2 point) const;
};

}  // namespace Platform
