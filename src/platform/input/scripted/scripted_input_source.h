#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_source.h"

namespace Platform {

/// Input for headless runs and tests, from code or from a script keyed by frame number.
/// Calls made between frames are seen by Input on the next frame; a script step for frame N
/// (Time::FrameCount()) is seen on frame N, or on the first frame after if N has passed.
class ScriptedInputSource final : public InputSource {
public:
    void Press(Vector2 position);
    void MoveTo(Vector2 position);
    /// Releases where the pointer last was.
    void Release();
    void Release(Vector2 position);
    /// Press and release together: the down edge comes on the next frame, the up edge on the
    /// frame after.
    void Tap(Vector2 position);
    void PressKey(KeyCode key);
    void Type(std::string text);
    /// Turns the wheel by `notches` (y positive away from the user) where the pointer is.
    void Scroll(Vector2 notches);

    void AddStep(int64_t frame, InputEvent event);
    /// Adds the steps of a script, one per line: "<frame> down X Y", "<frame> move X Y",
    /// "<frame> up [X Y]", "<frame> scroll DX DY" (wheel notches), "<frame> key NAME" (Escape,
    /// Back, Backspace, Return, Enter, Left, Right, Home, End, Delete, Space), "<frame> text REST
    /// OF LINE"; '#' starts a comment. Bad lines are skipped with a warning; returns false if
    /// there was one.
    bool LoadScript(std::string_view script);
    /// No script step is waiting.
    bool IsScriptFinished() const;

    void TakeEvents(std::vector<InputEvent>& into) override;
    bool IsTouch() const override { return isTouch; }

    /// Plays a touch screen (no pointer between touches) instead of a mouse.
    bool isTouch = false;
    /// Drops what code queued and rewinds the script, so that a new boot replays it.
    void Reset() override;

private:
    struct Step {
        int64_t frame = 0;
        InputEvent event;
        /// A release without a position: where the pointer is when the step is taken.
        bool isAtLastPosition = false;
    };

    void InsertStep(Step step);
    void Queue(InputEvent event);

    std::vector<InputEvent> queued;
    std::vector<Step> steps;
    size_t nextStep = 0;
    Vector2 lastPosition;
};

}  // namespace Platform
