#include "platform/audio/synth/tone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/audio_clip.h"
#include "platform/audio/synth/sample_buffer.h"

namespace Platform::Synth {
namespace {

constexpr double kSampleRate = AudioClip::kSampleRate;
constexpr double kCentsPerOctave = 1200.0;

double SweptHertz(const Tone& tone, double seconds) {
    if (tone.startHertz == tone.endHertz) return tone.startHertz;
    double span = tone.sweepSeconds > 0.0 ? tone.sweepSeconds : tone.SoundingSeconds();
    double progress = span > 0.0 ? std::min(1.0, seconds / span) : 1.0;
    // Exponential, so the sweep moves evenly through octaves as the ear hears it.
    if (tone.startHertz > 0.0 && tone.endHertz > 0.0) {
        return tone.startHertz * std::pow(tone.endHertz / tone.startHertz, progress);
    }
    return tone.startHertz + (tone.endHertz - tone.startHertz) * progress;
}

// Share of the distance to the input a one-pole filter covers per sample.
double OnePoleAlpha(double cutoffHertz) {
    return 1.0 - std::exp(-2.0 * std::numbers::pi * cutoffHertz / kSampleRate);
}

}  // namespace

Tone Tone::AtPitch(double hertz) const {
    Tone pitched = *this;
    double ratio = startHertz > 0.0 ? endHertz / startHertz : 1.0;
    pitched.startHertz = hertz;
    pitched.endHertz = hertz * ratio;
    return pitched;
}

void MixTone(const Tone& tone, SampleBuffer& buffer, size_t startFrame, bool wrap) {
    size_t size = buffer.Size();
    if (size == 0) return;
    Oscillator oscillator(tone.waveform, tone.noiseSeed);
    oscillator.SetPulseWidth(tone.pulseWidth);
    auto frames = static_cast<size_t>(std::ceil(tone.SoundingSeconds() * kSampleRate));
    double lowPassAlpha = tone.lowPassHertz > 0.0 ? OnePoleAlpha(tone.lowPassHertz) : 1.0;
    double highPassAlpha = tone.highPassHertz > 0.0 ? OnePoleAlpha(tone.highPassHertz) : 0.0;
    double filtered = 0.0;
    double lows = 0.0;
    for (size_t i = 0; i < frames; ++i) {
        size_t at = startFrame + i;
        if (at >= size) {
            if (!wrap) break;
            at %= size;
        }
        double seconds = static_cast<double>(i) / kSampleRate;
        double hertz = SweptHertz(tone, seconds);
        if (tone.vibratoHertz > 0.0 && tone.vibratoCents != 0.0) {
            double cents =
                tone.vibratoCents * std::sin(2.0 * std::numbers::pi * tone.vibratoHertz * seconds);
            hertz *= std::pow(2.0, cents / kCentsPerOctave);
        }
        double raw = oscillator.Next(hertz);
        filtered += lowPassAlpha * (raw - filtered);
        lows += highPassAlpha * (filtered - lows);
        float level = tone.envelope.LevelAt(seconds, tone.gateSeconds);
        buffer.Add(at, static_cast<float>(filtered - lows) * level * tone.gain);
    }
}

}  // namespace Platform::Synth
