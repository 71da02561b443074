#pragma once

#include <vector>

#include "platform/input/input_event.h"

namespace Platform {

/// Where pointer and key events come from: the SDL event pump, or a script for headless runs.
class InputSource {
public:
    virtual ~InputSource() = default;
    /// Appends, oldest first, every event since the last call. Called once per frame, at its
    /// start, by InputSystem.
    virtual void TakeEvents(std::vector<InputEvent>& into) = 0;
    /// Forgets everything pending and held, as at a fresh boot.
    virtual void Reset() = 0;
    /// A touch screen's source: while no finger is down there is no pointer at all, so nothing
    /// under it is hovered. A mouse is always somewhere.
    virtual bool IsTouch() const { return false; }
};

}  // namespace Platform
