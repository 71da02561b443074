#pragma once

#include <string>

#include "platform/core/vector.h"

namespace Platform {

struct InputFrameState;

enum class KeyCode { Escape, Backspace, Return, Left, Right, Home, End, Delete };

/// Immediate-mode input for the current frame, as the engine's Input class: the primary pointer
/// (left mouse button or the first touch) and a few keys. Edges ("down", "up") are true only
/// during the frame they happened in. Positions are window pixels with the origin at the
/// bottom-left corner, as the engine reports them.
class Input {
public:
    /// Primary pointer held this frame (also true on the down frame).
    static bool GetMouseButton(int button = 0);
    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    static Vector3 MousePosition();
    static bool GetKeyDown(KeyCode key);
    /// Text typed this frame (UTF-8), for input fields.
    static const std::string& InputString();

    // Frame loop side. Only InputSystem calls these.
    /// Nothing held, no edges, the pointer at the origin.
    static void Reset();
    /// Makes `state` what every reader sees until the next latch. Its edges count only during
    /// the frame it names.
    static void Latch(const InputFrameState& state);
};

}  // namespace Platform
