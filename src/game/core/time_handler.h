#pragma once

namespace Brolt {

/// The game's three speeds. Each sets the time scale and then the physics step to 0.02 s times
/// the new scale, so the number of physics steps per real second stays the same.
class TimeHandler {
public:
    /// Slow motion while the finger is lifted: scale 0.5, step 0.01 s.
    static void SlowDownTime();
    /// Normal speed: scale 1, step 0.02 s.
    static void ResetTime();
    /// Paused: scale 0, step 0, so no physics step runs.
    static void PauseTime();
};

}  // namespace Brolt
