#pragma once

#include "platform/core/vector.h"

namespace Platform {

class GameObject;
class Graphic;

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

/// The topmost UI element under a screen point.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    const Graphic* graphic = nullptr;
    /// Later drawn is higher; only comparable within one canvas.
    int depth = 0;
    int sortingOrder = 0;
    Vector2 screenPosition;
};

/// One pointer button's press as the EventSystem tracks it. Positions are screen pixels with the
/// origin at the bottom-left corner. Object pointers are valid only during the handler call.
struct PointerEventData {
    PointerButton button = PointerButton::Left;
    Vector2 position;
    /// Movement since the previous frame.
    Vector2 delta;
    /// Wheel notches this frame, y positive away from the user (Input::MouseScrollDelta).
    Vector2 scrollDelta;
    Vector2 pressPosition;
    /// Handlers may clear it in OnInitializePotentialDrag so that the drag starts at once.
    bool useDragThreshold = true;
    bool dragging = false;
    bool eligibleForClick = false;
    int clickCount = 0;
    GameObject* pointerPress = nullptr;
    GameObject* pointerDrag = nullptr;
    RaycastResult pointerCurrentRaycast;
};

}  // namespace Platform
