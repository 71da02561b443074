#pragma once

#include <cstdint>

namespace Platform {

/// The engine's clocks for the current frame. Game time runs at the time scale; real (unscaled)
/// time follows the frame loop's own measurement (a fixed frame time when headless), never the
/// wall clock. Values change only between frames, except DeltaTime inside a fixed step.
class Time {
public:
    /// Scaled frame time; inside FixedUpdate and physics callbacks it is the fixed step.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    /// A smoothed DeltaTime, also scaled.
    static float SmoothDeltaTime();

    /// Seconds of game time since boot (Time.time); inside a fixed step, the step's start.
    static double GameTime();
    /// Seconds of real time since boot.
    static double UnscaledTime();
    /// Start of the current or latest fixed step, in game time.
    static double FixedTime();

    static float TimeScale();
    /// Negative values are ignored. The new scale shapes the next frame's DeltaTime.
    static void SetTimeScale(float scale);

    /// Fixed physics step in game seconds. It does not follow the time scale by itself; 0 stops
    /// FixedUpdate and physics.
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);

    /// Upper bound for one frame's game time (and so for the fixed steps run in one frame).
    static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);

    /// Frames started since boot; the first frame is 1.
    static int64_t FrameCount();

    /// -1 means as fast as the platform allows.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    static bool IsInFixedStep();

    // Frame loop side. Only the engine calls these.
    static void Reset();
    static void BeginFrame(float unscaledSeconds);
    /// True while another fixed step is due this frame; enters that step.
    static bool BeginFixedStepIfDue();
    static void EndFixedStep();
};

}  // namespace Platform
