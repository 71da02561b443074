#pragma once

#include <cstdint>
#include <vector>

#include "platform/input/input_source.h"

union SDL_Event;

namespace Platform {

/// Turns SDL events into input events: the left mouse button and the first finger drive the
/// primary pointer, the wheel scrolls (y positive away from the user, or as the system's
/// "natural" setting turns it), Escape (and the Android back key) is the device back key, Return,
/// keypad Enter and Space submit, text input and the editing keys feed input fields. Give it every
/// event the window pumps.
class SdlInputSource final : public InputSource {
public:
    void HandleEvent(const SDL_Event& event);

    void TakeEvents(std::vector<InputEvent>& into) override;
    void Reset() override;

private:
    enum class PointerOwner { None, Mouse, Finger };

    void HandleMouseButton(const SDL_Event& event, bool isPress);
    void HandleMouseMotion(const SDL_Event& event);
    void HandleFinger(const SDL_Event& event);
    void HandleKey(const SDL_Event& event);
    void HandleWheel(const SDL_Event& event);
    /// A release the system will not send: the window lost focus while the pointer was held.
    void ReleaseHeldPointer();

    std::vector<InputEvent> events;
    PointerOwner owner = PointerOwner::None;
    int64_t fingerTouchId = 0;
    int64_t fingerId = 0;
    Vector2 lastPosition;
};

}  // namespace Platform
