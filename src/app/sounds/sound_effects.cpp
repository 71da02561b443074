/*
 * Synthesises the game's short sounds. Each public function describes its tones with MakeTone,
 * shapes them with helpers that take and return a copy, and gives Render a list of tones with
 * start times; Render sizes one buffer for them and mixes them in. The sound bank then scales each
 * clip to a set peak, so the gains here only balance a sound's own layers. The bank also lists
 * each clip's frame count, which must follow any change to the tone that ends last.
 */
#include "app/sounds/sound_effects.h"

#include <algorithm>
#include <initializer_list>

#include "platform/audio/synth/sequencer.h"
#include "platform/audio/synth/tone.h"

namespace App::SoundEffects {
namespace {

using Platform::Synth::Envelope;
using Platform::Synth::SampleBuffer;
using Platform::Synth::Sequencer;
using Platform::Synth::Tone;
using Platform::Synth::Waveform;

constexpr double kSampleRate = 44100.0;

// Start and end pitch are equal until Swept changes the end. Callers pass 0.0 hertz for a tone
// that serves as a pattern and gets its pitch from AtPitch later.
Tone MakeTone(Waveform waveform, double hertz, double gateSeconds, const Envelope& envelope,
              float gain) {
    Tone tone;
    tone.waveform = waveform;
    tone.startHertz = hertz;
    tone.endHertz = hertz;
    tone.gateSeconds = gateSeconds;
    tone.envelope = envelope;
    tone.gain = gain;
    return tone;
}

Tone Swept(Tone tone, double endHertz, double sweepSeconds = 0.0) {
    tone.endHertz = endHertz;
    tone.sweepSeconds = sweepSeconds;
    return tone;
}

Tone Filtered(Tone tone, double lowPassHertz, double highPassHertz = 0.0) {
    tone.lowPassHertz = lowPassHertz;
    tone.highPassHertz = highPassHertz;
    return tone;
}

Tone WithVibrato(Tone tone, double hertz, double cents) {
    tone.vibratoHertz = hertz;
    tone.vibratoCents = cents;
    return tone;
}

// The cast drops the fraction, so a tone may start up to one frame early. 0.25 s gives frame
// 11025.
size_t FrameAt(double seconds) {
    return static_cast<size_t>(seconds * kSampleRate);
}

// A buffer just long enough for every tone, each placed at its start time.
struct Placed {
    double startSeconds;
    Tone tone;
};

// A tone sounds for its gate plus its release, and the buffer ends with the tone that stops last,
// which need not be the last one listed. In ButtonClick that is the body: 0.012 + 0.03 = 0.042 s,
// or 1852 frames. The first pass must finish before the buffer can be made.
SampleBuffer Render(std::initializer_list<Placed> tones) {
    double end = 0.0;
    for (const Placed& placed : tones) {
        end = std::max(end, placed.startSeconds + placed.tone.SoundingSeconds());
    }
    SampleBuffer buffer = SampleBuffer::ForSeconds(end);
    for (const Placed& placed : tones) {
        Platform::Synth::MixTone(placed.tone, buffer, FrameAt(placed.startSeconds));
    }
    return buffer;
}

double Note(int midiNote) {
    return Sequencer::MidiToHertz(midiNote);
}

}  // namespace

SampleBuffer ButtonClick() {
    Tone body =
        Swept(MakeTone(Waveform::Triangle, 1800.0, 0.012, Envelope::Adsr(0.001, 0.01, 0.3f, 0.03), 1.0f),
              1200.0, 0.02);
    Tone tick =
        Filtered(MakeTone(Waveform::Noise, 44100.0, 0.004, Envelope::Adsr(0.0005, 0.003, 0.0f, 0.002), 0.3f),
                 7000.0, 1500.0);
    return Render({{0.0, body}, {0.0, tick}});
}

// The overtone's slide starts and ends at twice the body's pitch, 1800 to 1300 Hz over 900 to 650,
// so that the two blend as one.
SampleBuffer ButtonPress() {
    Tone body =
        Swept(MakeTone(Waveform::Sine, 900.0, 0.02, Envelope::Adsr(0.001, 0.015, 0.4f, 0.025), 1.0f), 650.0);
    Tone overtone = Swept(
        MakeTone(Waveform::Sine, 1800.0, 0.01, Envelope::Adsr(0.001, 0.008, 0.2f, 0.015), 0.25f), 1300.0);
    return Render({{0.0, body}, {0.0, overtone}});
}

// Climbs a C major chord, 84, 88, 91, 96, at 0.06 s a note, with the shimmer an octave above. A
// pluck sounds for 0.25 s, so the notes overlap.
SampleBuffer RewardCollect() {
    Tone pluck = Filtered(
        MakeTone(Waveform::Square, 0.0, 0.05, Envelope::Adsr(0.002, 0.08, 0.35f, 0.2), 0.5f), 5000.0);
    pluck.pulseWidth = 0.25f;
    Tone shimmer = MakeTone(Waveform::Sine, 0.0, 0.05, Envelope::Adsr(0.002, 0.1, 0.3f, 0.25), 0.25f);
    // Copied after pulseWidth is set, so it keeps the pluck's timbre. Its longer gate and release
    // set the clip's length: 0.18 + 0.15 + 0.35 = 0.68 s.
    Tone last = WithVibrato(pluck, 6.0, 15.0);
    last.gateSeconds = 0.15;
    last.envelope.releaseSeconds = 0.35;
    return Render({
        {0.00, pluck.AtPitch(Note(84))},
        {0.00, shimmer.AtPitch(Note(96))},
        {0.06, pluck.AtPitch(Note(88))},
        {0.06, shimmer.AtPitch(Note(100))},
        {0.12, pluck.AtPitch(Note(91))},
        {0.12, shimmer.AtPitch(Note(103))},
        {0.18, last.AtPitch(Note(96))},
        {0.18, shimmer.AtPitch(Note(108))},
    });
}

SampleBuffer HandShooting() {
    // Fired several times a second: short, soft-edged and mid-range, so it does not tire the ear.
    Tone pew = Filtered(
        Swept(MakeTone(Waveform::Square, 1100.0, 0.03, Envelope::Adsr(0.001, 0.03, 0.4f, 0.05), 0.8f), 380.0,
              0.07),
        2500.0);
    Tone puff =
        Filtered(MakeTone(Waveform::Noise, 44100.0, 0.01, Envelope::Adsr(0.001, 0.01, 0.0f, 0.02), 0.25f),
                 3000.0, 300.0);
    return Render({{0.0, pew}, {0.0, puff}});
}

SampleBuffer CoinCollect() {
    Tone ding = Filtered(MakeTone(Waveform::Square, 0.0, 0.07, Envelope::Adsr(0.001, 0.04, 0.6f, 0.03), 0.5f),
                         6000.0);
    // The same voice, held longer. It starts at 0.07 s, just as the first note's gate closes, and
    // that note's 0.03 s release covers the join.
    Tone ring = ding;
    ring.gateSeconds = 0.12;
    ring.envelope.releaseSeconds = 0.25;
    return Render({{0.0, ding.AtPitch(Note(83))}, {0.07, ring.AtPitch(Note(88))}});
}

SampleBuffer PowerupCollect() {
    // Rises two octaves, 220 to 880 Hz, and dies away at 0.4 s, when the last sparkle starts; the
    // sparkles carry the sound on to 0.56 s.
    Tone rise = WithVibrato(
        Filtered(Swept(MakeTone(Waveform::Saw, 220.0, 0.3, Envelope::Adsr(0.01, 0.1, 0.7f, 0.1), 0.45f),
                       880.0, 0.35),
                 3000.0),
        7.0, 30.0);
    Tone sparkle = MakeTone(Waveform::Triangle, 0.0, 0.04, Envelope::Adsr(0.001, 0.05, 0.3f, 0.12), 0.5f);
    return Render({
        {0.0, rise},
        {0.20, sparkle.AtPitch(Note(72))},
        {0.25, sparkle.AtPitch(Note(79))},
        {0.30, sparkle.AtPitch(Note(84))},
        {0.35, sparkle.AtPitch(Note(88))},
        {0.40, sparkle.AtPitch(Note(91))},
    });
}

SampleBuffer EmojiBounce() {
    Tone boing = WithVibrato(
        Swept(MakeTone(Waveform::Sine, 300.0, 0.08, Envelope::Adsr(0.002, 0.06, 0.5f, 0.12), 1.0f), 160.0,
              0.18),
        18.0, 60.0);
    // A quiet layer an octave above the 300 Hz at which the boing starts.
    Tone body = boing.AtPitch(600.0);
    body.waveform = Waveform::Triangle;
    body.gain = 0.25f;
    return Render({{0.0, boing}, {0.0, body}});
}

SampleBuffer SplitBurst() {
    Tone crack = Filtered(
        MakeTone(Waveform::Noise, 44100.0, 0.04, Envelope::Adsr(0.001, 0.05, 0.2f, 0.15), 0.7f), 2500.0);
    Tone thump = Swept(MakeTone(Waveform::Sine, 220.0, 0.06, Envelope::Adsr(0.001, 0.05, 0.6f, 0.1), 1.0f),
                       55.0, 0.12);
    // Enters 10 ms late, so that the crack and the thump hit first. The crack lasts longest and
    // sets the length, 0.19 s.
    Tone glint = Swept(
        MakeTone(Waveform::Square, 1500.0, 0.02, Envelope::Adsr(0.001, 0.02, 0.3f, 0.05), 0.15f), 3000.0);
    glint.lowPassHertz = 6000.0;
    return Render({{0.0, crack}, {0.0, thump}, {0.01, glint}});
}

// The soft voice doubles the brass an octave lower on each of the four notes, so a change to one
// pitch needs the same change in the other.
SampleBuffer Leaderboard() {
    Tone brass = Filtered(
        MakeTone(Waveform::Square, 0.0, 0.08, Envelope::Adsr(0.005, 0.06, 0.6f, 0.08), 0.35f), 4000.0);
    brass.pulseWidth = 0.25f;
    Tone soft = MakeTone(Waveform::Triangle, 0.0, 0.08, Envelope::Adsr(0.005, 0.06, 0.6f, 0.1), 0.4f);
    Tone held = WithVibrato(brass, 5.5, 20.0);
    held.gateSeconds = 0.35;
    held.envelope.releaseSeconds = 0.3;
    Tone heldSoft = soft;
    heldSoft.gateSeconds = 0.35;
    heldSoft.envelope.releaseSeconds = 0.3;
    return Render({
        {0.00, brass.AtPitch(Note(79))},
        {0.00, soft.AtPitch(Note(67))},
        {0.09, brass.AtPitch(Note(84))},
        {0.09, soft.AtPitch(Note(72))},
        {0.18, brass.AtPitch(Note(88))},
        {0.18, soft.AtPitch(Note(76))},
        {0.27, held.AtPitch(Note(91))},
        {0.27, heldSoft.AtPitch(Note(79))},
    });
}

// Four notes step down by a semitone, 67 to 64, with the sub an octave below. The first three
// sound for 0.36 s at a spacing of 0.35 s, so each runs into the next without a gap.
SampleBuffer LevelFail() {
    Tone wah =
        Filtered(MakeTone(Waveform::Saw, 0.0, 0.28, Envelope::Adsr(0.02, 0.1, 0.7f, 0.08), 0.4f), 1200.0);
    Tone sub = MakeTone(Waveform::Sine, 0.0, 0.28, Envelope::Adsr(0.02, 0.1, 0.7f, 0.08), 0.35f);
    Tone last = WithVibrato(wah, 5.0, 40.0);
    last.gateSeconds = 0.8;
    last.envelope.releaseSeconds = 0.4;
    Tone lastSub = sub;
    lastSub.gateSeconds = 0.8;
    lastSub.envelope.releaseSeconds = 0.4;
    return Render({
        {0.00, wah.AtPitch(Note(67))},
        {0.00, sub.AtPitch(Note(55))},
        {0.35, wah.AtPitch(Note(66))},
        {0.35, sub.AtPitch(Note(54))},
        {0.70, wah.AtPitch(Note(65))},
        {0.70, sub.AtPitch(Note(53))},
        {1.05, last.AtPitch(Note(64))},
        {1.05, lastSub.AtPitch(Note(52))},
    });
}

SampleBuffer LevelWin() {
    Tone lead = Filtered(MakeTone(Waveform::Square, 0.0, 0.07, Envelope::Adsr(0.003, 0.05, 0.6f, 0.05), 0.3f),
                         5000.0);
    lead.pulseWidth = 0.3f;
    Tone chord = WithVibrato(lead, 5.0, 10.0);
    chord.gateSeconds = 0.6;
    chord.envelope.releaseSeconds = 0.4;
    // Three chord notes and the bass sound together, so each chord note is quieter than a lead
    // note, which starts alone.
    chord.gain = 0.22f;
    // Made with its final pitch, so it needs no AtPitch. Gate plus release is 1 s, as for the
    // chord, so both end at 1.3 s.
    Tone bass = MakeTone(Waveform::Triangle, Note(48), 0.6, Envelope::Adsr(0.005, 0.1, 0.7f, 0.4), 0.5f);
    return Render({
        {0.00, lead.AtPitch(Note(72))},
        {0.10, lead.AtPitch(Note(76))},
        {0.20, lead.AtPitch(Note(79))},
        {0.30, chord.AtPitch(Note(84))},
        {0.30, chord.AtPitch(Note(88))},
        {0.30, chord.AtPitch(Note(91))},
        {0.30, bass},
    });
}

SampleBuffer PopupOpen() {
    Tone whoosh = Swept(MakeTone(Waveform::Sine, 420.0, 0.06, Envelope::Adsr(0.005, 0.04, 0.6f, 0.08), 0.8f),
                        840.0, 0.1);
    Tone edge = whoosh.AtPitch(840.0);
    edge.waveform = Waveform::Triangle;
    edge.gain = 0.2f;
    return Render({{0.0, whoosh}, {0.0, edge}});
}

// PopupOpen's slide turned round, 840 down to 420 Hz, with the same timing, so both clips last
// 0.14 s.
SampleBuffer PopupClose() {
    Tone whoosh = Swept(MakeTone(Waveform::Sine, 840.0, 0.06, Envelope::Adsr(0.005, 0.04, 0.6f, 0.08), 0.8f),
                        420.0, 0.1);
    Tone edge = whoosh.AtPitch(1680.0);
    edge.waveform = Waveform::Triangle;
    edge.gain = 0.2f;
    return Render({{0.0, whoosh}, {0.0, edge}});
}

// Two pairs of notes five semitones apart, the second pair three semitones higher. A clink lasts
// 0.14 s, so the pairs overlap.
SampleBuffer AddCoins() {
    Tone clink = MakeTone(Waveform::Sine, 0.0, 0.02, Envelope::Adsr(0.001, 0.05, 0.2f, 0.12), 0.6f);
    return Render({
        {0.00, clink.AtPitch(Note(100))},
        {0.00, clink.AtPitch(Note(105))},
        {0.06, clink.AtPitch(Note(103))},
        {0.06, clink.AtPitch(Note(108))},
    });
}

SampleBuffer AddCoinsChord() {
    // Played quietly at each step of a counting balance: a soft, short chord.
    Tone voice = MakeTone(Waveform::Triangle, 0.0, 0.04, Envelope::Adsr(0.002, 0.05, 0.3f, 0.1), 0.4f);
    // The notes start together, so their gains can add up to 1.2; the bank's scaling brings the
    // clip down to its peak.
    return Render({
        {0.0, voice.AtPitch(Note(84))},
        {0.0, voice.AtPitch(Note(88))},
        {0.0, voice.AtPitch(Note(91))},
    });
}

}  // namespace App::SoundEffects
