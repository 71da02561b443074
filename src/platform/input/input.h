#pragma once

#include <string>

#include "platform/core/vector.h"

namespace Platform {

struct InputFrameState;

/// Return also stands for the keypad's Enter.
enum class KeyCode { Escape, Backspace, Return, Left, Right, Home, End, Delete, Space };

/// Immediate-mode input for the current frame, as the engine's Input class: the primary pointer
/// (left mouse button or the first touch), the mouse wheel and a few keys. Edges ("down", "up")
/// and the wheel are seen only during the frame they happened in. Positions are window pixels
/// with the origin at the bottom-left corner, as the engine reports them.
class Input {
public:
    /// Primary pointer held this frame (also true on the down frame).
    static bool GetMouseButton(int button = 0);
    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    static Vector3 MousePosition();
    /// False while a touch screen has no finger on it: MousePosition is then where the last
    /// one was, and nothing is under the pointer.
    static bool IsPointerPresent();
    /// Wheel movement this frame in notches (fractions from touchpads): y positive away from the
    /// user, x positive to the right; zero on a frame without wheel.
    static Vector2 MouseScrollDelta();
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
