#include "platform/tween/path_tweener.h"

#include <algorithm>
#include <cmath>

namespace Platform {

PathTweener::PathTweener(TweenSystem& owner, Getter valueGetter, Setter valueSetter,
                         TweenPath points, Ease easeInSegments, float seconds)
    : Tweener(owner, seconds),
      getter(std::move(valueGetter)),
      setter(std::move(valueSetter)),
      path(std::move(points)),
      segmentEase(easeInSegments) {}

bool PathTweener::Startup() {
    isStartupDone = true;
    startValue = getter();
    return true;
}

void PathTweener::ApplyValue(float elapsed) {
    const size_t count = path.offsets.size();
    Vector3 offset;
    if (count > 0 && elapsed >= duration) {
        // Summed segment times may miss the duration by a rounding step; the end is exact.
        offset = path.offsets.back();
    } else if (count > 0) {
        size_t segment = 0;
        float segmentStart = 0.0f;
        while (segment + 1 < count && elapsed > segmentStart + path.durations[segment]) {
            segmentStart += path.durations[segment];
            ++segment;
        }
        float segmentDuration = path.durations[segment];
        float local = std::clamp(elapsed - segmentStart, 0.0f, segmentDuration);
        float factor =
            segmentDuration > 0.0f ? EvaluateEase(segmentEase, local, segmentDuration) : 1.0f;
        Vector3 from = segment == 0 ? Vector3::Zero() : path.offsets[segment - 1];
        Vector3 to = path.offsets[segment];
        offset = factor == 1.0f ? to : from + (to - from) * factor;
    }
    // No Incremental term: a path ends on its start, so each cycle adds nothing.
    Vector3 value = startValue + offset;
    if (isSnapping) {
        value = {std::nearbyint(value.x), std::nearbyint(value.y), std::nearbyint(value.z)};
    }
    setter(value);
}

}  // namespace Platform
