/*
 * Composes the two background loops from note tables and synthesises them into sample buffers.
 * Each theme fills two sequencers of the same tempo and length, one for the lead melody and one
 * for bass, harmony and drums, then renders both, adds an echo to the lead alone and mixes it over
 * the band. Small helpers build the instrument and drum tones. Noise seeds come from the position
 * in the loop, so that each render gives the same samples.
 */
#include "app/sounds/music_loops.h"

#include <array>
#include <cstdint>
#include <vector>

#include "platform/audio/synth/sequencer.h"
#include "platform/audio/synth/tone.h"

namespace App::MusicLoops {
namespace {

using Platform::Synth::Envelope;
using Platform::Synth::SampleBuffer;
using Platform::Synth::Sequencer;
using Platform::Synth::Tone;
using Platform::Synth::Waveform;

// One step is a sixteenth note. The tables and drum patterns below are written in steps, so
// another value would change their rhythm.
constexpr int kStepsPerBeat = 4;
constexpr int kBeatsPerBar = 4;
constexpr int kBars = 8;
constexpr int kStepsPerBar = kStepsPerBeat * kBeatsPerBar;
// Tempos that give a whole number of samples per sixteenth (5250 and 4410).
constexpr int kMainTempo = 126;
// A step lasts 44100 * 60 / (tempo * 4) samples, so the 8 * 16 = 128 steps make 672000 samples at
// 126 bpm and 564480 at 150. The sound bank's table holds these lengths, so a new tempo needs a
// new entry there.
constexpr int kBossTempo = 150;

// Times are in steps. In a melody, step counts from the top of the loop and midiNote is the pitch;
// in MainTheme's bass line, step counts from the bar and midiNote is semitones above the chord's
// bass note.
struct MelodyNote {
    int step;
    double length;
    int midiNote;
};

// MIDI notes. The tones are inverted in places to stay close to the neighbouring chords: over bass
// 43 they are 71, 74, 79, which keeps the arpeggio from leaping.
struct Chord {
    int bassNote;
    std::array<int, 3> tones;
};

// Sets no pitch: melodic voices get theirs from the note passed to AddNote, while the drums below
// set startHertz and endHertz themselves.
Tone Instrument(Waveform waveform, const Envelope& envelope, float gain,
                double lowPassHertz = 0.0) {
    Tone tone;
    tone.waveform = waveform;
    tone.envelope = envelope;
    tone.gain = gain;
    tone.lowPassHertz = lowPassHertz;
    return tone;
}

// The thump is the fall from 150 to 45 Hz. The gate closes after 0.03 s, so most of the 0.12 s
// sweep is heard during the 0.1 s release; a much shorter release would cut it off.
Tone Kick(float gain) {
    Tone kick = Instrument(Waveform::Sine, Envelope::Adsr(0.001, 0.1, 0.3f, 0.1), gain);
    kick.startHertz = 150.0;
    kick.endHertz = 45.0;
    kick.sweepSeconds = 0.12;
    kick.gateSeconds = 0.03;
    return kick;
}

// The caller passes a different seed for each hit, so that repeated hits do not sound identical.
Tone SnareNoise(float gain, uint32_t seed) {
    Tone snare = Instrument(Waveform::Noise, Envelope::Adsr(0.001, 0.08, 0.1f, 0.08), gain, 6000.0);
    snare.startHertz = snare.endHertz = 44100.0;
    snare.highPassHertz = 400.0;
    snare.gateSeconds = 0.05;
    snare.noiseSeed = seed;
    return snare;
}

Tone SnareBody(float gain) {
    Tone body = Instrument(Waveform::Triangle, Envelope::Adsr(0.001, 0.05, 0.2f, 0.05), gain);
    body.startHertz = 230.0;
    body.endHertz = 170.0;
    body.gateSeconds = 0.03;
    return body;
}

// The sustain level is 0 and the gate shuts before the 0.02 s decay is over, which leaves a tick
// rather than a ring.
Tone Hat(float gain, uint32_t seed) {
    Tone hat = Instrument(Waveform::Noise, Envelope::Adsr(0.0005, 0.02, 0.0f, 0.02), gain);
    hat.startHertz = hat.endHertz = 44100.0;
    hat.highPassHertz = 7000.0;
    hat.gateSeconds = 0.01;
    hat.noiseSeed = seed;
    return hat;
}

void AddMelody(Sequencer& sequencer, const std::vector<MelodyNote>& melody, const Tone& voice) {
    for (const MelodyNote& note : melody)
        sequencer.AddNote(note.step, note.length, note.midiNote, voice);
}

}  // namespace

SampleBuffer MainTheme() {
    // I-V-vi-IV twice, the second time turning to IV-V to lead back into the top of the loop.
    const std::array<Chord, kBars> chords = {{
        {48, {72, 76, 79}},
        {43, {71, 74, 79}},
        {45, {72, 76, 81}},
        {41, {72, 77, 81}},
        {48, {72, 76, 79}},
        {43, {71, 74, 79}},
        {41, {72, 77, 81}},
        {43, {71, 74, 79}},
    }};
    // The notes join without rests from step 0 to 128, so a change to one length must move its
    // neighbour, and the last note must end at 128 for the loop to close cleanly.
    const std::vector<MelodyNote> melody = {
        {0, 2, 76},   {2, 2, 79},   {4, 4, 84},   {8, 2, 79},   {10, 2, 76},  {12, 4, 79},
        {16, 2, 74},  {18, 2, 79},  {20, 4, 83},  {24, 2, 81},  {26, 2, 79},  {28, 4, 74},
        {32, 2, 72},  {34, 2, 76},  {36, 4, 81},  {40, 2, 79},  {42, 2, 76},  {44, 4, 72},
        {48, 2, 69},  {50, 2, 72},  {52, 4, 77},  {56, 2, 76},  {58, 2, 77},  {60, 4, 81},
        {64, 3, 79},  {67, 1, 76},  {68, 2, 79},  {70, 2, 84},  {72, 2, 83},  {74, 2, 84},
        {76, 4, 88},  {80, 3, 86},  {83, 1, 83},  {84, 4, 79},  {88, 2, 81},  {90, 2, 83},
        {92, 4, 86},  {96, 2, 84},  {98, 2, 81},  {100, 4, 77}, {104, 2, 81}, {106, 2, 84},
        {108, 4, 81}, {112, 4, 83}, {116, 2, 81}, {118, 2, 79}, {120, 2, 77}, {122, 2, 74},
        {124, 2, 71}, {126, 2, 74},
    };

    Sequencer lead(kMainTempo, kStepsPerBeat, kBeatsPerBar, kBars);
    Tone leadVoice = Instrument(Waveform::Square, Envelope::Adsr(0.005, 0.1, 0.6f, 0.08), 0.3f, 3200.0);
    leadVoice.pulseWidth = 0.25f;
    leadVoice.vibratoHertz = 5.5;
    leadVoice.vibratoCents = 12.0;
    AddMelody(lead, melody, leadVoice);

    Sequencer band(kMainTempo, kStepsPerBeat, kBeatsPerBar, kBars);
    Tone bass = Instrument(Waveform::Square, Envelope::Adsr(0.003, 0.08, 0.6f, 0.04), 0.45f, 700.0);
    Tone arp = Instrument(Waveform::Triangle, Envelope::Adsr(0.002, 0.08, 0.2f, 0.05), 0.16f);
    constexpr std::array<int, 4> kArpOrder = {0, 1, 2, 1};
    // Root, root, octave, root, root, fifth: a bouncing line on the off-beats.
    const std::array<MelodyNote, 6> bassLine = {
        {{0, 2, 0}, {3, 1, 0}, {6, 2, 12}, {8, 2, 0}, {11, 1, 0}, {14, 2, 7}}};
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = chords[static_cast<size_t>(bar)];
        int barStart = bar * kStepsPerBar;
        // In the fourth bar (bar = 3) the bass note is 41, so {6, 2, 12} lands on step 3 * 16 + 6
        // = 54 as MIDI 53.
        for (const MelodyNote& note : bassLine) {
            band.AddNote(barStart + note.step, note.length, chord.bassNote + note.midiNote, bass);
        }
        // Four notes to a beat, up and back: the first chord plays 72, 76, 79, 76. The odd steps
        // are softer.
        for (int step = 0; step < kStepsPerBar; ++step) {
            int tone = chord.tones[static_cast<size_t>(kArpOrder[static_cast<size_t>(step % 4)])];
            band.AddNote(barStart + step, 0.5, tone, arp, step % 2 == 0 ? 1.0f : 0.7f);
        }
        band.AddHit(barStart + 0, Kick(0.7f));
        band.AddHit(barStart + 8, Kick(0.7f));
        if (bar % 2 == 1) band.AddHit(barStart + 10, Kick(0.45f));
        for (int backbeat : {4, 12}) {
            // The snare seeds run from 105 to 225 and the hat seeds from 7001 to 7127, without a
            // repeat.
            band.AddHit(barStart + backbeat,
                        SnareNoise(0.35f, static_cast<uint32_t>(101 + bar * 16 + backbeat)));
            band.AddHit(barStart + backbeat, SnareBody(0.3f));
        }
        for (int eighth = 0; eighth < kStepsPerBar; eighth += 2) {
            float accent = eighth % 4 == 2 ? 0.09f : 0.05f;
            band.AddHit(barStart + eighth,
                        Hat(accent, static_cast<uint32_t>(7001 + bar * 16 + eighth)));
        }
    }

    SampleBuffer leadLoop = lead.Render();
    // A dotted-eighth echo widens the lead without a second voice.
    leadLoop.AddEcho(band.FramesPerStep() * 3, 0.3f, 2);
    SampleBuffer mix = band.Render();
    mix.Mix(leadLoop, 0, 1.0f, true);
    return mix;
}

SampleBuffer BossTheme() {
    const std::array<Chord, kBars> chords = {{
        {38, {62, 65, 69}},
        {38, {62, 65, 69}},
        {34, {58, 62, 65}},
        {33, {57, 61, 64}},
        {38, {62, 65, 69}},
        {38, {62, 65, 69}},
        {31, {55, 58, 62}},
        {33, {57, 61, 64}},
    }};
    // The first seven bars open with lengths 3, 3, 2 against the straight drums. The last bar
    // slows to four equal notes falling through the A major chord, which pulls back to D minor at
    // the top. As in MainTheme, the notes fill 128 steps without rests.
    const std::vector<MelodyNote> melody = {
        {0, 3, 74},   {3, 3, 77},   {6, 2, 81},   {8, 2, 80},   {10, 6, 81},  {16, 3, 74},
        {19, 3, 77},  {22, 2, 81},  {24, 2, 82},  {26, 2, 81},  {28, 2, 77},  {30, 2, 76},
        {32, 3, 77},  {35, 3, 74},  {38, 2, 70},  {40, 2, 74},  {42, 6, 77},  {48, 3, 76},
        {51, 3, 73},  {54, 2, 69},  {56, 2, 73},  {58, 4, 76},  {62, 2, 79},  {64, 3, 81},
        {67, 3, 77},  {70, 2, 74},  {72, 2, 77},  {74, 2, 81},  {76, 4, 86},  {80, 3, 84},
        {83, 3, 81},  {86, 2, 77},  {88, 2, 76},  {90, 2, 77},  {92, 4, 81},  {96, 3, 82},
        {99, 3, 79},  {102, 2, 74}, {104, 2, 79}, {106, 2, 82}, {108, 4, 86}, {112, 4, 85},
        {116, 4, 81}, {120, 4, 76}, {124, 4, 73},
    };

    Sequencer lead(kBossTempo, kStepsPerBeat, kBeatsPerBar, kBars);
    Tone leadVoice = Instrument(Waveform::Square, Envelope::Adsr(0.004, 0.12, 0.55f, 0.06), 0.26f, 1800.0);
    leadVoice.vibratoHertz = 6.5;
    leadVoice.vibratoCents = 15.0;
    AddMelody(lead, melody, leadVoice);

    Sequencer band(kBossTempo, kStepsPerBeat, kBeatsPerBar, kBars);
    Tone bass = Instrument(Waveform::Saw, Envelope::Adsr(0.002, 0.08, 0.5f, 0.04), 0.45f, 900.0);
    Tone drone = Instrument(Waveform::Saw, Envelope::Adsr(0.08, 0.3, 0.8f, 0.15), 0.09f, 600.0);
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = chords[static_cast<size_t>(bar)];
        int barStart = bar * kStepsPerBar;
        // Driving eighths, jumping an octave before each half bar.
        for (int eighth = 0; eighth < kStepsPerBar; eighth += 2) {
            int octave = eighth == 6 || eighth == 14 ? 12 : 0;
            band.AddNote(barStart + eighth, 1.5, chord.bassNote + octave, bass,
                         eighth % 4 == 0 ? 1.0f : 0.8f);
        }
        // One long chord for each bar, an octave below the table's tones: 62, 65, 69 sound as 50,
        // 53, 57.
        for (int tone : chord.tones) band.AddNote(barStart, kStepsPerBar - 1, tone - 12, drone);
        for (int beat = 0; beat < kStepsPerBar; beat += kStepsPerBeat)
            band.AddHit(barStart + beat, Kick(0.8f));
        for (int backbeat : {4, 12}) {
            band.AddHit(barStart + backbeat,
                        SnareNoise(0.4f, static_cast<uint32_t>(303 + bar * 16 + backbeat)));
            band.AddHit(barStart + backbeat, SnareBody(0.3f));
        }
        // A faint snare on the last sixteenth leads into the next bar. Its seeds stay clear of the
        // backbeat's.
        band.AddHit(barStart + 15, SnareNoise(0.12f, static_cast<uint32_t>(909 + bar)));
        for (int step = 0; step < kStepsPerBar; ++step) {
            float accent = step % 2 == 0 ? 0.07f : 0.04f;
            band.AddHit(barStart + step,
                        Hat(accent, static_cast<uint32_t>(5003 + bar * 16 + step)));
        }
    }

    SampleBuffer leadLoop = lead.Render();
    // Lead and band share a tempo, so the band's step length fits the lead's echo: 3 * 4410
    // samples, or 0.3 s.
    leadLoop.AddEcho(band.FramesPerStep() * 3, 0.25f, 2);
    SampleBuffer mix = band.Render();
    mix.Mix(leadLoop, 0, 1.0f, true);
    return mix;
}

}  // namespace App::MusicLoops
