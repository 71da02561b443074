#pragma once

#include <vector>

#include "platform/core/vector.h"
#include "platform/ui/rect.h"

namespace Platform {

class Canvas;
class Graphic;

/// One visible graphic of a canvas this frame, where it is on the screen.
struct UIDrawItem {
    const Graphic* graphic = nullptr;
    /// The rect's corners in screen pixels (origin bottom-left): lower-left, upper-left,
    /// upper-right, lower-right. Pointer hits use these.
    Vector2 screenCorners[4];
    Rect localRect;
    float groupAlpha = 1.0f;
    /// CanvasGroups above let the pointer hit it.
    bool blocksRaycasts = true;
    /// Screen rect (origin bottom-left) it is clipped to by RectMask2Ds above.
    bool hasClip = false;
    Rect clip;
    /// Drawn at screenCorners * visualScale + visualOffset (a pressed button's shrink).
    float visualScale = 1.0f;
    Vector2 visualOffset;
    /// Draw position within the canvas unit; later is on top.
    int depth = 0;

    Vector2 DrawnCorner(int index) const {
        return screenCorners[index] * visualScale + visualOffset;
    }
    /// Inside the corners, inside the clip, and facing the viewer.
    bool ContainsScreenPoint(Vector2 point) const;
};

/// The graphics a canvas unit draws, in hierarchy order. Nested canvases that override sorting
/// are left out (they are units of their own); inactive objects and disabled graphics too.
/// It reads the Transforms as they stand, so the canvas must have been updated
/// (Canvas::UpdateCanvas) since the layout last changed; the UI pass and the EventSystem do.
class UIDrawList {
public:
    static void Collect(const Canvas& unit, std::vector<UIDrawItem>& items);
};

}  // namespace Platform
