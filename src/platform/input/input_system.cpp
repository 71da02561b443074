#include "platform/input/input_system.h"

#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/input/input_source.h"

namespace Platform {

InputSystem::InputSystem(InputSource& inputSource) : source(&inputSource) {
    ResetState();
}

InputSystem::~InputSystem() {
    Input::Reset();
}

void InputSystem::ResetState() {
    source->Reset();
    pending.clear();
    state = InputFrameState{};
    lastLatchedFrame = 0;
    Input::Reset();
}

void InputSystem::OnFrameStart() {
    int64_t frame = Time::FrameCount();
    // Frame numbers restart with every boot: a system kept across boots must not carry a held
    // pointer or queued taps into the next one (InputSystemTest.NothingLeaksIntoTheNextBoot).
    if (frame <= lastLatchedFrame) ResetState();
    lastLatchedFrame = frame;

    incoming.clear();
    source->TakeEvents(incoming);
    for (InputEvent& event : incoming) pending.push_back(std::move(event));

    InputFrameState next;
    next.frame = frame;
    next.isPointerHeld = state.isPointerHeld;
    next.pointerPosition = state.pointerPosition;
    bool hasPointerEdge = false;
    size_t used = 0;
    for (; used < pending.size(); ++used) {
        const InputEvent& event = pending[used];
        bool isDeferred = false;
        switch (event.type) {
            case InputEventType::PointerDown:
                if (next.isPointerHeld) {
                    // A second press without a release: the source lost an up; keep tracking.
                    next.pointerPosition = event.position;
                } else if (hasPointerEdge) {
                    isDeferred = true;
                } else {
                    next.isPointerHeld = true;
                    next.isPointerDown = true;
                    next.pointerPosition = event.position;
                    hasPointerEdge = true;
                }
                break;
            case InputEventType::PointerUp:
                if (!next.isPointerHeld) break;
                if (hasPointerEdge) {
                    isDeferred = true;
                } else {
                    next.isPointerHeld = false;
                    next.isPointerUp = true;
                    next.pointerPosition = event.position;
                    hasPointerEdge = true;
                }
                break;
            case InputEventType::PointerMove:
                next.pointerPosition = event.position;
                break;
            case InputEventType::KeyDown:
                next.SetKeyDown(event.key);
                break;
            case InputEventType::Text:
                next.text += event.text;
                break;
            case InputEventType::Scroll:
                next.scrollDelta += event.scrollDelta;
                break;
        }
        // Everything after a deferred edge waits too, so the order of events is kept.
        if (isDeferred) break;
    }
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(used));

    next.isPointerPresent =
        !source->IsTouch() || next.isPointerHeld || next.isPointerDown || next.isPointerUp;
    state = std::move(next);
    Input::Latch(state);
}

}  // namespace Platform
