/*
 * Renders short loops and checks their length, where notes begin, and how a tail wraps round to
 * the start. Sound is detected as energy within a range of frames, so the tests don't depend on
 * exact waveforms.
 */
#include "platform/audio/synth/sequencer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Platform::Synth::SampleBuffer;
using Platform::Synth::Sequencer;
using Platform::Synth::Tone;
using Platform::Synth::Waveform;

// Squares the samples so that positive and negative halves can't cancel out; the end index is
// excluded.
float EnergyBetween(const SampleBuffer& buffer, size_t begin, size_t end) {
    float energy = 0.0f;
    for (size_t i = begin; i < end; ++i) energy += buffer.At(i) * buffer.At(i);
    return energy;
}

TEST(SequencerTest, LoopIsExactlyItsBarsAtTheTempo) {
    const struct {
        int tempo;
        int bars;
        size_t framesPerBar;
    } cases[] = {
        {126, 8, 84000},  // 60 / 126 * 4 * 44100
        {150, 8, 70560},
        {140, 4, 75600},
    };
    for (const auto& entry : cases) {
        Sequencer sequencer(entry.tempo, 4, 4, entry.bars);
        EXPECT_EQ(sequencer.FramesPerBar(), entry.framesPerBar) << entry.tempo;
        EXPECT_EQ(sequencer.Render().Size(), entry.framesPerBar * static_cast<size_t>(entry.bars))
            << entry.tempo;
    }
}

TEST(SequencerTest, NotesStartOnTheirStep) {
    Sequencer sequencer(150, 4, 4, 1);
    Tone blip;
    blip.envelope.attackSeconds = 0.0;
    sequencer.AddNote(5, 1.0, 69, blip);
    SampleBuffer loop = sequencer.Render();

    size_t start = 5 * sequencer.FramesPerStep();
    // An exact comparison works because frames that no note touches stay at zero.
    EXPECT_EQ(EnergyBetween(loop, 0, start), 0.0f);
    EXPECT_GT(EnergyBetween(loop, start, start + sequencer.FramesPerStep()), 0.0f);
}

TEST(SequencerTest, ANoteRingingPastTheEndContinuesAtTheStart) {
    Sequencer sequencer(150, 4, 4, 1);
    Tone pad;
    pad.waveform = Waveform::Triangle;
    // Starting on the last step with a length of 3.0, the note must spill into the first step but
    // have died away before step 3.
    sequencer.AddNote(sequencer.StepCount() - 1, 3.0, 57, pad);
    SampleBuffer loop = sequencer.Render();

    EXPECT_GT(EnergyBetween(loop, 0, sequencer.FramesPerStep()), 0.0f);
    EXPECT_EQ(EnergyBetween(loop, 3 * sequencer.FramesPerStep(), 10 * sequencer.FramesPerStep()),
              0.0f);
}

TEST(SequencerTest, MidiNotesAreEqualTempered) {
    EXPECT_DOUBLE_EQ(Sequencer::MidiToHertz(69), 440.0);
    EXPECT_DOUBLE_EQ(Sequencer::MidiToHertz(81), 880.0);
    // Nine semitones below 69: 440 * 2^(-9/12) is about 261.626.
    EXPECT_NEAR(Sequencer::MidiToHertz(60), 261.626, 1e-3);
}

}  // namespace
