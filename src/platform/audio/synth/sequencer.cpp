#include "platform/audio/synth/sequencer.h"

#include <cassert>
#include <cmath>

#include "platform/audio/audio_clip.h"

namespace Platform::Synth {
namespace {

constexpr int kSecondsPerMinute = 60;
constexpr int kMidiA4 = 69;
constexpr double kHertzA4 = 440.0;
constexpr int kNotesPerOctave = 12;

}  // namespace

Sequencer::Sequencer(int beatsPerMinute, int stepsInBeat, int beatsInBar, int barCount)
    : stepsPerBeat(stepsInBeat > 0 ? stepsInBeat : 1),
      beatsPerBar(beatsInBar > 0 ? beatsInBar : 1),
      bars(barCount > 0 ? barCount : 1),
      framesPerStep(0) {
    int stepsPerMinute = (beatsPerMinute > 0 ? beatsPerMinute : 1) * stepsPerBeat;
    long framesPerMinute = static_cast<long>(AudioClip::kSampleRate) * kSecondsPerMinute;
    assert(framesPerMinute % stepsPerMinute == 0 &&
           "tempo gives a fractional step; pick one that divides 2646000 samples per minute");
    framesPerStep = static_cast<size_t>(framesPerMinute / stepsPerMinute);
}

double Sequencer::MidiToHertz(int midiNote) {
    return kHertzA4 * std::pow(2.0, static_cast<double>(midiNote - kMidiA4) / kNotesPerOctave);
}

void Sequencer::AddNote(int step, double lengthSteps, int midiNote, const Tone& instrument,
                        float velocity) {
    Tone note = instrument.AtPitch(MidiToHertz(midiNote));
    note.gateSeconds = lengthSteps * static_cast<double>(framesPerStep) / AudioClip::kSampleRate;
    AddHit(step, note, velocity);
}

void Sequencer::AddHit(int step, const Tone& sound, float velocity) {
    Event event;
    int wrapped = ((step % StepCount()) + StepCount()) % StepCount();
    event.startFrame = static_cast<size_t>(wrapped) * framesPerStep;
    event.tone = sound;
    event.tone.gain *= velocity;
    events.push_back(std::move(event));
}

SampleBuffer Sequencer::Render() const {
    SampleBuffer loop(LoopFrames());
    for (const Event& event : events) MixTone(event.tone, loop, event.startFrame, true);
    return loop;
}

}  // namespace Platform::Synth
