#pragma once

namespace Platform {

/// How a tween with several loops goes on after each cycle.
enum class LoopType {
    /// Each cycle jumps back to the start value.
    Restart,
    /// Each direction is one loop: odd loops play forward, even ones back.
    Yoyo,
    /// Each cycle goes on from where the last one ended (start + k × change).
    Incremental,
};

/// Loop count meaning "forever".
inline constexpr int kInfiniteLoops = -1;

/// How a rotation tween reaches its Euler end value.
enum class RotateMode {
    /// Each axis takes the short way round (at most 180 degrees); 360 means no turn.
    Fast,
    /// The change is end − start, so several turns are possible.
    FastBeyond360,
};

/// How a shake picks each new direction.
enum class ShakeRandomnessMode {
    /// About the opposite side, jittered either way by up to the randomness.
    Full,
    /// The jitter pushes one way only, giving a smoother, circling motion.
    Harmonic,
};

}  // namespace Platform
