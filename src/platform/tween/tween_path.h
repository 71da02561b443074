#pragma once

#include <vector>

#include "platform/core/vector.h"
#include "platform/tween/tween_types.h"

namespace Platform {

/// The points of a punch or a shake as offsets from the start value, and the time of each
/// straight (eased) segment toward the next point. The last offset is always zero.
struct TweenPath {
    std::vector<Vector3> offsets;
    std::vector<float> durations;
};

/// Segments of a punch or shake: trunc(vibrato × duration) in single precision, at least 2.
int PathSegmentCount(int vibrato, float duration);

/// A punch along `punch`: full jolt, then rebounds of alternating side shrinking linearly,
/// the opposite side scaled by `elasticity` (clamped to 0..1); segment times grow linearly.
TweenPath MakePunchPath(Vector3 punch, float duration, int vibrato, float elasticity);

/// A shake of magnitude |strength| (vector) or strength.x (float), each point about opposite
/// the previous one. With `fadeOut` the magnitude falls linearly and segment times grow;
/// without, both stay even. 3D shakes (`ignoreZAxis` false, and every vector shake) also turn
/// each point about the up axis. Draws from Platform::Random.
TweenPath MakeShakePath(float duration, Vector3 strength, bool vectorBased, bool ignoreZAxis,
                        int vibrato, float randomness, bool fadeOut, ShakeRandomnessMode mode);

}  // namespace Platform
