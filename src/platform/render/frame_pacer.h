#pragma once

#include <functional>
#include <utility>

namespace Platform {

/// Runs the booted engine in real time at Time::TargetFrameRate() (60 when it asks for "as
/// fast as possible", so that a window does not spin a core), never faster than the frame-rate
/// cap, until Application::Quit() is asked. Each frame: sleep until its slot, run
/// `beforeFrame` (pump the window's events), run the engine frame with the real time since the
/// last one, at most kLongestFrameSeconds.
class FramePacer {
public:
    /// A frame after a stall (a debugger, a dragged window) counts as at most this long.
    static constexpr float kLongestFrameSeconds = 0.1f;

    /// Seconds on a monotonic clock, and a sleep until such a time; tests give their own.
    struct TimeSource {
        std::function<double()> now;
        std::function<void(double)> sleepUntil;
    };
    static TimeSource SteadyTime();

    explicit FramePacer(std::function<void()> beforeFrame = {},
                        TimeSource timeSource = SteadyTime());

    /// At most this many frames a second whatever the target asks (a window: the display's
    /// refresh rate, as a phone does); 0 or less takes the cap away.
    void SetFrameRateCap(int framesPerSecond) { frameRateCap = framesPerSecond; }
    int FrameRateCap() const { return frameRateCap; }

    /// Called after each frame with the time its work started (after the wait for its slot)
    /// and how long the work took: the events, then the engine frame.
    using FrameObserver = std::function<void(double startSeconds, double workSeconds)>;
    void SetFrameObserver(FrameObserver observer) { frameObserver = std::move(observer); }

    /// Frames until a quit is asked; the frame in which it is asked still finishes.
    void Run();
    /// One paced frame; returns the frame time handed to the engine.
    float RunFrame();

private:
    std::function<void()> beforeEachFrame;
    TimeSource time;
    double previousFrameStart = -1.0;
    double nextFrameStart = -1.0;
    int frameRateCap = 0;
    FrameObserver frameObserver;
};

}  // namespace Platform
