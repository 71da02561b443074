#pragma once

namespace Platform::Synth {

/// Attack, decay, sustain, release: the loudness of a note over time, 0..1.
struct Envelope {
    double attackSeconds = 0.005;
    double decaySeconds = 0.05;
    /// Level held after the decay while the note is held, 0..1.
    float sustainLevel = 0.7f;
    double releaseSeconds = 0.05;

    static Envelope Adsr(double attack, double decay, float sustain, double release) {
        return {attack, decay, sustain, release};
    }

    /// The level `seconds` after the note starts, for a note held `gateSeconds`. 0 before the
    /// start and once the release is over.
    float LevelAt(double seconds, double gateSeconds) const;
    /// How long a note held `gateSeconds` sounds, release included.
    double SoundingSeconds(double gateSeconds) const { return gateSeconds + releaseSeconds; }
};

}  // namespace Platform::Synth
