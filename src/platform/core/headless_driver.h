#pragma once

#include <cstdint>
#include <functional>

namespace Platform {

/// Steps the booted engine with a fixed frame time as fast as the CPU allows: no window, no
/// audio, no waiting.
class HeadlessDriver {
public:
    /// Frame time in real seconds; 0 takes 1 / target frame rate, else 1/60 s.
    explicit HeadlessDriver(float frameSeconds = 0.0f) : fixedFrameSeconds(frameSeconds) {}

    void StepFrame();
    void RunFrames(int64_t frameCount);
    /// Runs until `seconds` of real time have passed.
    void RunSeconds(double seconds);
    /// Runs frames until `isDone` returns true or `maxFrames` frames have run; true if it did.
    bool RunUntil(const std::function<bool()>& isDone, int64_t maxFrames);

    float FrameSeconds() const;

private:
    float fixedFrameSeconds;
};

}  // namespace Platform
