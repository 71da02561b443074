#include "platform/audio/synth/oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/audio_clip.h"

namespace Platform::Synth {
namespace {

constexpr double kSampleRate = AudioClip::kSampleRate;

// Removes the step of a naive saw or square at a phase wrap (polynomial band-limited step),
// which is what keeps high notes from sounding buzzy with aliases.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

Oscillator::Oscillator(Waveform shape, uint32_t noiseSeed)
    : waveform(shape), noiseState(noiseSeed != 0 ? noiseSeed : 1) {}

void Oscillator::SetPulseWidth(float width) {
    pulseWidth = std::clamp(width, 0.05f, 0.95f);
}

float Oscillator::Next(double hertz) {
    double increment = std::clamp(std::abs(hertz) / kSampleRate, 0.0, 0.5);
    if (waveform == Waveform::Noise) return NextNoise(std::abs(hertz) / kSampleRate);

    double t = phase;
    double value = 0.0;
    switch (waveform) {
        case Waveform::Sine:
            value = std::sin(2.0 * std::numbers::pi * t);
            break;
        case Waveform::Saw:
            value = 2.0 * t - 1.0 - PolyBlep(t, increment);
            break;
        case Waveform::Square:
            value = t < pulseWidth ? 1.0 : -1.0;
            value += PolyBlep(t, increment);
            value -= PolyBlep(std::fmod(t + 1.0 - pulseWidth, 1.0), increment);
            break;
        case Waveform::Triangle:
            // Starts at 0 like the sine; only its slope jumps, so it needs no correction.
            value = 1.0 - 4.0 * std::abs(std::fmod(t + 0.25, 1.0) - 0.5);
            break;
        case Waveform::Noise:
            break;
    }
    phase += increment;
    if (phase >= 1.0) phase -= 1.0;
    return static_cast<float>(value);
}

float Oscillator::NextNoise(double increment) {
    phase += increment;
    // At or above the sample rate every sample is new: white noise.
    if (phase >= 1.0 || increment >= 1.0 || noiseValue == 0.0f) {
        phase = std::fmod(phase, 1.0);
        noiseState ^= noiseState << 13;
        noiseState ^= noiseState >> 17;
        noiseState ^= noiseState << 5;
        noiseValue = static_cast<float>(noiseState) / 2147483648.0f - 1.0f;
    }
    return noiseValue;
}

}  // namespace Platform::Synth
