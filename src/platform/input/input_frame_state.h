#pragma once

#include <cstdint>
#include <string>

#include "platform/core/vector.h"
#include "platform/input/input.h"

namespace Platform {

/// What Input reports for one frame.
struct InputFrameState {
    /// Time::FrameCount() of the frame the state was latched for.
    int64_t frame = 0;
    bool isPointerHeld = false;
    bool isPointerDown = false;
    bool isPointerUp = false;
    /// False on a touch screen while no finger is down or lifting.
    bool isPointerPresent = true;
    /// Pixels, origin at the bottom-left.
    Vector2 pointerPosition;
    /// Wheel notches summed over the frame; see Input::MouseScrollDelta.
    Vector2 scrollDelta;
    /// One bit per KeyCode pressed this frame.
    uint32_t keysDown = 0;
    std::string text;

    bool IsKeyDown(KeyCode key) const { return (keysDown & KeyBit(key)) != 0; }
    void SetKeyDown(KeyCode key) { keysDown |= KeyBit(key); }
    static constexpr uint32_t KeyBit(KeyCode key) { return 1u << static_cast<unsigned>(key); }
};

}  // namespace Platform
