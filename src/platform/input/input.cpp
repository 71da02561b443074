#include "platform/input/input.h"

#include "platform/core/run_state.h"
#include "platform/core/time.h"
#include "platform/input/input_frame_state.h"

namespace Platform {
namespace {

InputFrameState latched;
const RunState::Entry inputRunState("Input", &Input::Reset);
const InputFrameState kNothing;

// Edges and text belong to the frame they were latched for; a frame with no latch (no input
// system in the loop) must not replay them.
bool IsLatchedFrame() {
    return latched.frame == Time::FrameCount();
}

// Frame numbers restart at every boot, so a state latched ahead of the clock is from the last
// boot: its held pointer must not show in the new boot's first Awake or Start, which run before
// the first latch (InputSystemTest.NothingLeaksIntoTheNextBoot).
const InputFrameState& Current() {
    return Time::FrameCount() < latched.frame ? kNothing : latched;
}

const std::string& NoText() {
    static const std::string empty;
    return empty;
}

}  // namespace

bool Input::GetMouseButton(int button) {
    return button == 0 && Current().isPointerHeld;
}

bool Input::GetMouseButtonDown(int button) {
    return button == 0 && latched.isPointerDown && IsLatchedFrame();
}

bool Input::GetMouseButtonUp(int button) {
    return button == 0 && latched.isPointerUp && IsLatchedFrame();
}

Vector3 Input::MousePosition() {
    return Vector3(Current().pointerPosition);
}

bool Input::IsPointerPresent() {
    return Current().isPointerPresent;
}

Vector2 Input::MouseScrollDelta() {
    return IsLatchedFrame() ? latched.scrollDelta : Vector2{};
}

bool Input::GetKeyDown(KeyCode key) {
    return latched.IsKeyDown(key) && IsLatchedFrame();
}

const std::string& Input::InputString() {
    return IsLatchedFrame() ? latched.text : NoText();
}

void Input::Reset() {
    latched = InputFrameState{};
}

void Input::Latch(const InputFrameState& state) {
    latched = state;
}

}  // namespace Platform
