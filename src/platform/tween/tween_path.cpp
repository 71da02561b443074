#include "platform/tween/tween_path.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/random.h"

namespace Platform {
namespace {

constexpr int kMinimumSegments = 2;
constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;
constexpr float kFullTurnDegrees = 360.0f;
constexpr float kHalfTurnDegrees = 180.0f;

/// Durations with weights 1, 2, … N (growing) or all equal, summing to `duration`.
std::vector<float> SegmentDurations(int count, float duration, bool growing) {
    std::vector<float> durations(static_cast<size_t>(count));
    float weightSum =
        growing ? static_cast<float>(count * (count + 1)) / 2.0f : static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        float weight = growing ? static_cast<float>(i + 1) : 1.0f;
        durations[static_cast<size_t>(i)] = duration * weight / weightSum;
    }
    return durations;
}

/// Scales `value` down to `maxLength` if it is longer.
Vector3 ClampMagnitude(Vector3 value, float maxLength) {
    float length = value.Magnitude();
    if (length > maxLength && length > 0.0f) return value * (maxLength / length);
    return value;
}

Vector3 FromAngle(float degrees, float magnitude) {
    float radians = degrees * kDegreesToRadians;
    return {magnitude * std::cos(radians), magnitude * std::sin(radians), 0.0f};
}

float Jitter(float randomness, ShakeRandomnessMode mode) {
    return mode == ShakeRandomnessMode::Harmonic ? Random::Range(0.0f, randomness)
                                                 : Random::Range(-randomness, randomness);
}

}  // namespace

int PathSegmentCount(int vibrato, float duration) {
    // In float on purpose: 10 × 0.7f is 7 in single precision, 6.99999988 in double.
    float product = static_cast<float>(vibrato) * duration;
    int count = static_cast<int>(product);
    return std::max(kMinimumSegments, count);
}

TweenPath MakePunchPath(Vector3 punch, float duration, int vibrato, float elasticity) {
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    const int count = PathSegmentCount(vibrato, duration);
    TweenPath path;
    path.durations = SegmentDurations(count, duration, true);
    path.offsets.resize(static_cast<size_t>(count));
    for (int i = 0; i < count - 1; ++i) {
        float remaining = static_cast<float>(count - i) / static_cast<float>(count);
        Vector3 offset = punch;
        if (i > 0) offset = i % 2 != 0 ? punch * (-elasticity * remaining) : punch * remaining;
        path.offsets[static_cast<size_t>(i)] = offset;
    }
    return path;
}

TweenPath MakeShakePath(float duration, Vector3 strength, bool vectorBased, bool ignoreZAxis,
                        int vibrato, float randomness, bool fadeOut, ShakeRandomnessMode mode) {
    const int count = PathSegmentCount(vibrato, duration);
    const float startMagnitude = vectorBased ? strength.Magnitude() : strength.x;
    const bool turnsAboutUp = vectorBased || !ignoreZAxis;
    TweenPath path;
    path.durations = SegmentDurations(count, duration, fadeOut);
    path.offsets.resize(static_cast<size_t>(count));
    float angle = Random::Range(0.0f, kFullTurnDegrees);
    for (int i = 0; i < count - 1; ++i) {
        float magnitude =
            fadeOut ? startMagnitude * static_cast<float>(count - i) / static_cast<float>(count)
                    : startMagnitude;
        if (i > 0) angle = angle - kHalfTurnDegrees + Jitter(randomness, mode);
        Vector3 offset = FromAngle(angle, magnitude);
        if (turnsAboutUp) {
            offset = Quaternion::AngleAxis(Jitter(randomness, mode), Vector3::Up()).Rotate(offset);
        }
        if (vectorBased) {
            // Each axis is held to its own strength, then the point goes back to the full
            // magnitude, so an axis of strength 0 never moves.
            float length = offset.Magnitude();
            auto limit = [length](float component, float axisStrength) {
                return length > axisStrength && length > 0.0f ? component * axisStrength / length
                                                              : component;
            };
            offset = {limit(offset.x, strength.x), limit(offset.y, strength.y),
                      limit(offset.z, strength.z)};
            offset = offset.Normalized() * magnitude;
            float nextMagnitude = fadeOut ? startMagnitude * static_cast<float>(count - i - 1) /
                                                static_cast<float>(count)
                                          : startMagnitude;
            strength = ClampMagnitude(strength, nextMagnitude);
        }
        path.offsets[static_cast<size_t>(i)] = offset;
    }
    return path;
}

}  // namespace Platform
