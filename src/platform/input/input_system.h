#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/input/input_event.h"
#include "platform/input/input_frame_state.h"

namespace Platform {

class InputSource;

/// Latches the source's events into Input at the start of every frame, so every reader of
/// the frame (fixed steps, Update, the UI) sees the same state and edges. The pointer changes
/// at most once per frame: a press and a release that arrive together give a down edge on
/// this frame and an up edge on the next, never a lost tap. Add it to the engine as the first
/// system; it must be removed before it goes.
class InputSystem final : public EngineSystem {
public:
    /// Resets Input; the source must outlive the system.
    explicit InputSystem(InputSource& inputSource);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    void OnFrameStart() override;

    InputSource& Source() const { return *source; }

private:
    /// Drops held and pending state, here and in the source.
    void ResetState();

    InputSource* source;
    // Events that arrived but belong to a later frame (see the class comment).
    std::deque<InputEvent> pending;
    std::vector<InputEvent> incoming;
    InputFrameState state;
    int64_t lastLatchedFrame = 0;
};

}  // namespace Platform
