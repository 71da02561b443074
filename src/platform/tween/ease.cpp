#include "platform/tween/ease.h"

#include <cmath>
#include <numbers>

namespace Platform {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.0f * kPi;
constexpr float kHalfPi = 0.5f * kPi;
// Default Elastic periods, as fractions of the duration.
constexpr float kElasticPeriod = 0.3f;
constexpr float kInOutElasticPeriod = 0.45f;
// InOutBack widens the overshoot so that each half overshoots as much as InBack/OutBack.
constexpr float kInOutBackOvershootFactor = 1.525f;

float OutBounce(float t) {
    constexpr float kSlope = 7.5625f;
    constexpr float kSpan = 2.75f;
    if (t < 1.0f / kSpan) return kSlope * t * t;
    if (t < 2.0f / kSpan) {
        t -= 1.5f / kSpan;
        return kSlope * t * t + 0.75f;
    }
    if (t < 2.5f / kSpan) {
        t -= 2.25f / kSpan;
        return kSlope * t * t + 0.9375f;
    }
    t -= 2.625f / kSpan;
    return kSlope * t * t + 0.984375f;
}

float InBounce(float t) {
    return 1.0f - OutBounce(1.0f - t);
}

float Power(float base, int exponent) {
    float result = 1.0f;
    for (int i = 0; i < exponent; ++i) result *= base;
    return result;
}

float Exp2(float exponent) {
    return std::exp2(exponent);
}

struct ElasticShape {
    float amplitude;
    float period;  // fraction of the duration
    float phase;   // fraction of the duration
};

ElasticShape MakeElastic(float amplitude, float periodSeconds, float duration, float fallback) {
    ElasticShape shape{amplitude, periodSeconds == 0.0f ? fallback : periodSeconds / duration, 0};
    if (shape.amplitude < 1.0f) {
        shape.amplitude = 1.0f;
        shape.phase = shape.period / 4.0f;
    } else {
        shape.phase = shape.period / kTwoPi * std::asin(1.0f / shape.amplitude);
    }
    return shape;
}

}  // namespace

float EvaluateEase(Ease ease, float elapsed, float duration, float overshootOrAmplitude,
                   float period) {
    if (duration <= 0.0f) return 1.0f;
    const float t = elapsed / duration;
    const float s = overshootOrAmplitude;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2.0f);
        case Ease::InOutQuad: {
            float u = 2.0f * t;
            if (u < 1.0f) return 0.5f * u * u;
            return -0.5f * ((u - 1.0f) * (u - 3.0f) - 1.0f);
        }
        case Ease::InCubic:
            return Power(t, 3);
        case Ease::OutCubic:
            return Power(t - 1.0f, 3) + 1.0f;
        case Ease::InOutCubic: {
            float u = 2.0f * t;
            if (u < 1.0f) return 0.5f * Power(u, 3);
            return 0.5f * (Power(u - 2.0f, 3) + 2.0f);
        }
        case Ease::InQuart:
            return Power(t, 4);
        case Ease::OutQuart:
            return 1.0f - Power(t - 1.0f, 4);
        case Ease::InOutQuart: {
            float u = 2.0f * t;
            if (u < 1.0f) return 0.5f * Power(u, 4);
            return -0.5f * (Power(u - 2.0f, 4) - 2.0f);
        }
        case Ease::InQuint:
            return Power(t, 5);
        case Ease::OutQuint:
            return Power(t - 1.0f, 5) + 1.0f;
        case Ease::InOutQuint: {
            float u = 2.0f * t;
            if (u < 1.0f) return 0.5f * Power(u, 5);
            return 0.5f * (Power(u - 2.0f, 5) + 2.0f);
        }
        case Ease::InExpo:
            return elapsed == 0.0f ? 0.0f : Exp2(10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return elapsed == duration ? 1.0f : 1.0f - Exp2(-10.0f * t);
        case Ease::InOutExpo: {
            if (elapsed == 0.0f) return 0.0f;
            if (elapsed == duration) return 1.0f;
            float u = 2.0f * t;
            if (u < 1.0f) return 0.5f * Exp2(10.0f * (u - 1.0f));
            return 0.5f * (2.0f - Exp2(-10.0f * (u - 1.0f)));
        }
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc: {
            float u = 2.0f * t;
            if (u < 1.0f) return -0.5f * (std::sqrt(1.0f - u * u) - 1.0f);
            return 0.5f * (std::sqrt(1.0f - (u - 2.0f) * (u - 2.0f)) + 1.0f);
        }
        case Ease::InElastic: {
            if (elapsed == 0.0f) return 0.0f;
            if (t == 1.0f) return 1.0f;
            ElasticShape e = MakeElastic(s, period, duration, kElasticPeriod);
            float w = t - 1.0f;
            return -(e.amplitude * Exp2(10.0f * w) * std::sin((w - e.phase) * kTwoPi / e.period));
        }
        case Ease::OutElastic: {
            if (elapsed == 0.0f) return 0.0f;
            if (t == 1.0f) return 1.0f;
            ElasticShape e = MakeElastic(s, period, duration, kElasticPeriod);
            return e.amplitude * Exp2(-10.0f * t) * std::sin((t - e.phase) * kTwoPi / e.period) +
                   1.0f;
        }
        case Ease::InOutElastic: {
            if (elapsed == 0.0f) return 0.0f;
            float u = 2.0f * t;
            if (u == 2.0f) return 1.0f;
            ElasticShape e = MakeElastic(s, period, duration, kInOutElasticPeriod);
            float w = u - 1.0f;
            float wave = std::sin((w - e.phase) * kTwoPi / e.period);
            if (u < 1.0f) return -0.5f * e.amplitude * Exp2(10.0f * w) * wave;
            return 0.5f * e.amplitude * Exp2(-10.0f * w) * wave + 1.0f;
        }
        case Ease::InBack:
            return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: {
            float w = t - 1.0f;
            return w * w * ((s + 1.0f) * w + s) + 1.0f;
        }
        case Ease::InOutBack: {
            float wide = s * kInOutBackOvershootFactor;
            float u = 2.0f * t;
            if (u < 1.0f) return 0.5f * (u * u * ((wide + 1.0f) * u - wide));
            float w = u - 2.0f;
            return 0.5f * (w * w * ((wide + 1.0f) * w + wide) + 2.0f);
        }
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return 0.5f * InBounce(2.0f * t);
            return 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    }
    return EvaluateEase(kDefaultEase, elapsed, duration, overshootOrAmplitude, period);
}

}  // namespace Platform
