#pragma once

#include <functional>

namespace Platform {

/// Easing curves (Penner's equations). Results are not clamped: Back and Elastic go past 0 and 1.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// Ease of a new Tweener. Sequences always start Linear.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
/// Back overshoot and Elastic amplitude share this one parameter.
inline constexpr float kDefaultOvershoot = 1.70158f;
/// 0 picks the period from the duration (0.3 of it, 0.45 for InOutElastic).
inline constexpr float kDefaultEasePeriod = 0.0f;

/// A custom ease: (elapsed, duration, overshootOrAmplitude, period) -> eased fraction.
using EaseFunction = std::function<float(float, float, float, float)>;

/// The eased fraction at `elapsed` seconds of `duration` (elapsed within [0, duration]).
/// `period` is in seconds. A value outside the enum falls back to the default ease.
float EvaluateEase(Ease ease, float elapsed, float duration,
                   float overshootOrAmplitude = kDefaultOvershoot,
                   float period = kDefaultEasePeriod);

}  // namespace Platform
