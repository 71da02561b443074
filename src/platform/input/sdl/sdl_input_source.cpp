#include "platform/input/sdl/sdl_input_source.h"

#include <SDL.h>

#include <optional>

#include "platform/render/screen.h"

namespace Platform {
namespace {

// Window coordinates may differ from the drawable pixels Screen reports (high-density
// displays); events of an unknown window are taken as pixels already.
Vector2 MouseToPixels(Uint32 windowId, int x, int y) {
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    if (SDL_Window* window = windowId != 0 ? SDL_GetWindowFromID(windowId) : nullptr) {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window, &width, &height);
        if (width > 0 && height > 0) {
            scaleX = static_cast<float>(Screen::Width()) / static_cast<float>(width);
            scaleY = static_cast<float>(Screen::Height()) / static_cast<float>(height);
        }
    }
    float height = static_cast<float>(Screen::Height());
    return {static_cast<float>(x) * scaleX, height - static_cast<float>(y) * scaleY};
}

// Finger coordinates are 0..1 across the window, from the top-left.
Vector2 FingerToPixels(float x, float y) {
    return {x * static_cast<float>(Screen::Width()),
            (1.0f - y) * static_cast<float>(Screen::Height())};
}

std::optional<KeyCode> ToKeyCode(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_SPACE:
            return KeyCode::Space;
        default:
            return std::nullopt;
    }
}

// Holding an editing key repeats it, as in any text field; a held back key or submit key must
// not open the same popup or press the same button again.
bool RepeatsWhenHeld(KeyCode key) {
    return key != KeyCode::Escape && key != KeyCode::Return && key != KeyCode::Space;
}

}  // namespace

void SdlInputSource::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            HandleMouseButton(event, true);
            break;
        case SDL_MOUSEBUTTONUP:
            HandleMouseButton(event, false);
            break;
        case SDL_MOUSEMOTION:
            HandleMouseMotion(event);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(event);
            break;
        case SDL_KEYDOWN:
            HandleKey(event);
            break;
        case SDL_MOUSEWHEEL:
            HandleWheel(event);
            break;
        case SDL_TEXTINPUT:
            events.push_back(InputEvent::Text(event.text.text));
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseHeldPointer();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            ReleaseHeldPointer();
            break;
        default:
            break;
    }
}

void SdlInputSource::HandleMouseButton(const SDL_Event& event, bool isPress) {
    // SDL mirrors touches as mouse events; the finger events already count them.
    if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
    lastPosition = MouseToPixels(event.button.windowID, event.button.x, event.button.y);
    if (isPress) {
        if (owner != PointerOwner::None) return;
        owner = PointerOwner::Mouse;
        events.push_back(InputEvent::PointerDown(lastPosition));
    } else {
        if (owner != PointerOwner::Mouse) return;
        owner = PointerOwner::None;
        events.push_back(InputEvent::PointerUp(lastPosition));
    }
}

void SdlInputSource::HandleMouseMotion(const SDL_Event& event) {
    if (event.motion.which == SDL_TOUCH_MOUSEID || owner == PointerOwner::Finger) return;
    lastPosition = MouseToPixels(event.motion.windowID, event.motion.x, event.motion.y);
    events.push_back(InputEvent::PointerMove(lastPosition));
}

void SdlInputSource::HandleFinger(const SDL_Event& event) {
    const SDL_TouchFingerEvent& finger = event.tfinger;
    // The mirror image of the check above, for platforms that turn mouse clicks into touches.
    if (finger.touchId == SDL_MOUSE_TOUCHID) return;
    if (event.type == SDL_FINGERDOWN) {
        if (owner != PointerOwner::None) return;
        owner = PointerOwner::Finger;
        fingerTouchId = finger.touchId;
        fingerId = finger.fingerId;
        lastPosition = FingerToPixels(finger.x, finger.y);
        events.push_back(InputEvent::PointerDown(lastPosition));
        return;
    }
    bool isPrimary = owner == PointerOwner::Finger && finger.touchId == fingerTouchId &&
                     finger.fingerId == fingerId;
    if (!isPrimary) return;
    lastPosition = FingerToPixels(finger.x, finger.y);
    if (event.type == SDL_FINGERMOTION) {
        events.push_back(InputEvent::PointerMove(lastPosition));
    } else {
        owner = PointerOwner::None;
        events.push_back(InputEvent::PointerUp(lastPosition));
    }
}

void SdlInputSource::HandleKey(const SDL_Event& event) {
    std::optional<KeyCode> key = ToKeyCode(event.key.keysym.sym);
    if (!key) return;
    if (event.key.repeat != 0 && !RepeatsWhenHeld(*key)) return;
    events.push_back(InputEvent::KeyDown(*key));
}

void SdlInputSource::HandleWheel(const SDL_Event& event) {
    const SDL_MouseWheelEvent& wheel = event.wheel;
    if (wheel.which == SDL_TOUCH_MOUSEID) return;
#if SDL_VERSION_ATLEAST(2, 0, 18)
    // Touchpads scroll by fractions of a notch.
    Vector2 notches{wheel.preciseX, wheel.preciseY};
#else
    Vector2 notches{static_cast<float>(wheel.x), static_cast<float>(wheel.y)};
#endif
    // Taken as the system reports it: a player who chose "natural" scrolling keeps it.
    if (notches == Vector2{}) return;
    events.push_back(InputEvent::Scroll(notches));
}

void SdlInputSource::ReleaseHeldPointer() {
    if (owner == PointerOwner::None) return;
    owner = PointerOwner::None;
    events.push_back(InputEvent::PointerUp(lastPosition));
}

void SdlInputSource::TakeEvents(std::vector<InputEvent>& into) {
    for (InputEvent& event : events) into.push_back(std::move(event));
    events.clear();
}

void SdlInputSource::Reset() {
    events.clear();
    owner = PointerOwner::None;
    fingerTouchId = 0;
    fingerId = 0;
    lastPosition = {};
}

}  // namespace Platform
