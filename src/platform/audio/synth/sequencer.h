#pragma once

#include <cstddef>
#include <vector>

#include "platform/audio/synth/sample_buffer.h"
#include "platform/audio/synth/tone.h"

namespace Platform::Synth {

/// A looping pattern of notes on a step grid. The loop is a whole number of bars whose length
/// in samples is exact, so it repeats without drifting off the beat; notes that ring past the
/// end of the loop continue at its start.
class Sequencer {
public:
    /// The tempo must give a whole number of samples per step (120 bpm in sixteenths does not;
    /// 126, 140 and 150 do).
    Sequencer(int beatsPerMinute, int stepsInBeat, int beatsInBar, int barCount);

    static double MidiToHertz(int midiNote);

    int StepsPerBar() const { return stepsPerBeat * beatsPerBar; }
    int StepCount() const { return StepsPerBar() * bars; }
    size_t FramesPerStep() const { return framesPerStep; }
    size_t FramesPerBar() const { return framesPerStep * static_cast<size_t>(StepsPerBar()); }
    size_t LoopFrames() const { return FramesPerBar() * static_cast<size_t>(bars); }

    /// `instrument` at `midiNote`, held for `lengthSteps` steps (fractions allowed); `step`
    /// counts from the start of the loop and may run past its end (it wraps).
    void AddNote(int step, double lengthSteps, int midiNote, const Tone& instrument,
                 float velocity = 1.0f);
    /// A sound at its own pitch and length: a drum hit.
    void AddHit(int step, const Tone& sound, float velocity = 1.0f);

    SampleBuffer Render() const;

private:
    struct Event {
        size_t startFrame = 0;
        Tone tone;
    };

    int stepsPerBeat;
    int beatsPerBar;
    int bars;
    size_t framesPerStep;
    std::vector<Event> events;
};

}  // namespace Platform::Synth
