#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/audio/synth/envelope.h"
#include "platform/audio/synth/oscillator.h"

namespace Platform::Synth {

class SampleBuffer;

/// One synthesised note or effect: an oscillator under an envelope, with an optional pitch
/// sweep, vibrato and filters. Sequencer instruments are tones whose pitch the notes set.
struct Tone {
    Waveform waveform = Waveform::Sine;
    double startHertz = 440.0;
    /// The pitch the sweep ends on; equal to startHertz for a steady note.
    double endHertz = 440.0;
    /// How long the sweep takes; 0 sweeps over the whole sounding time.
    double sweepSeconds = 0.0;
    /// How long the note is held before its release.
    double gateSeconds = 0.1;
    Envelope envelope;
    float gain = 1.0f;
    float pulseWidth = 0.5f;
    /// One-pole low-pass cut-off; 0 leaves the tone unfiltered.
    double lowPassHertz = 0.0;
    /// One-pole high-pass cut-off (thin hats, clicks); 0 leaves the lows in.
    double highPassHertz = 0.0;
    double vibratoHertz = 0.0;
    double vibratoCents = 0.0;
    uint32_t noiseSeed = 1;

    /// The same tone at another pitch; a sweep keeps its ratio.
    Tone AtPitch(double hertz) const;
    double SoundingSeconds() const { return envelope.SoundingSeconds(gateSeconds); }
};

/// Renders `tone` into `buffer` from `startFrame`, adding to what is there. With `wrap`, the
/// tail past the end continues at the start (for loops); without, it is cut.
void MixTone(const Tone& tone, SampleBuffer& buffer, size_t startFrame, bool wrap = false);

}  // namespace Platform::Synth
