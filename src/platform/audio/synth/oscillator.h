#pragma once

#include <cstdint>

namespace Platform::Synth {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

/// A band-limited oscillator at the clip sample rate. The phase carries from sample to sample,
/// so a pitch sweep stays continuous. Noise is a seeded generator: the same seed always gives
/// the same samples; its pitch sets how often a new value is drawn.
class Oscillator {
public:
    explicit Oscillator(Waveform shape, uint32_t noiseSeed = 1);

    /// Duty cycle of the square wave, 0.05..0.95.
    void SetPulseWidth(float width);
    /// The next sample, in -1..1, at `hertz`.
    float Next(double hertz);

private:
    float NextNoise(double increment);

    Waveform waveform;
    double phase = 0.0;
    float pulseWidth = 0.5f;
    uint32_t noiseState;
    float noiseValue = 0.0f;
};

}  // namespace Platform::Synth
