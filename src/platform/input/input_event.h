#pragma once

#include <string>

#include "platform/core/vector.h"
#include "platform/input/input.h"

namespace Platform {

enum class InputEventType { PointerDown, PointerMove, PointerUp, KeyDown, Text, Scroll };

/// One thing that happened to the primary pointer, the wheel or the keyboard, as a source
/// reports it.
struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    /// Pixels, origin at the bottom-left; pointer events only.
    Vector2 position;
    KeyCode key = KeyCode::Escape;
    /// UTF-8; Text events only.
    std::string text;
    /// Wheel notches, y positive away from the user; Scroll events only.
    Vector2 scrollDelta;

    static InputEvent PointerDown(Vector2 at) {
        return {InputEventType::PointerDown, at, {}, {}, {}};
    }
    static InputEvent PointerMove(Vector2 to) {
        return {InputEventType::PointerMove, to, {}, {}, {}};
    }
    static InputEvent PointerUp(Vector2 at) { return {InputEventType::PointerUp, at, {}, {}, {}}; }
    static InputEvent KeyDown(KeyCode pressed) {
        return {InputEventType::KeyDown, {}, pressed, {}, {}};
    }
    static InputEvent Text(std::string typed) {
        return {InputEventType::Text, {}, KeyCode::Escape, std::move(typed), {}};
    }
    static InputEvent Scroll(Vector2 notches) {
        return {InputEventType::Scroll, {}, KeyCode::Escape, {}, notches};
    }
};

}  // namespace Platform
