/*
 * Runs oscillators sample by sample and judges the collected values: pitch by counting rising zero
 * crossings, noise by comparing runs, and pulse width by the share of positive samples.
 */
#include "platform/audio/synth/oscillator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Platform::Synth::Oscillator;
using Platform::Synth::Waveform;

constexpr int kSampleRate = 44100;

// Takes the oscillator by value, so the caller's own copy doesn't advance and a run starts from
// the state passed in.
std::vector<float> Samples(Oscillator oscillator, double hertz, int samples) {
    std::vector<float> values;
    for (int i = 0; i < samples; ++i) values.push_back(oscillator.Next(hertz));
    return values;
}

int RisingZeroCrossings(const std::vector<float>& values) {
    int crossings = 0;
    for (size_t i = 1; i < values.size(); ++i) {
        if (values[i - 1] < 0.0f && values[i] >= 0.0f) ++crossings;
    }
    return crossings;
}

TEST(OscillatorTest, EveryWaveformStaysInRangeAtItsPitch) {
    for (Waveform waveform :
         {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw}) {
        std::vector<float> second = Samples(Oscillator(waveform), 441.0, kSampleRate);
        int crossings = RisingZeroCrossings(second);
        // One second holds 441 cycles; the tolerance of 1 covers a crossing lost at either end,
        // since the first sample has no predecessor.
        EXPECT_NEAR(crossings, 441, 1) << static_cast<int>(waveform);
        for (float value : second) {
            ASSERT_LE(std::abs(value), 1.1f) << static_cast<int>(waveform);
        }
    }
}

TEST(OscillatorTest, NoiseIsTheSameForTheSameSeedAndDiffersOtherwise) {
    // A pitch equal to the sample rate makes the period one sample, so the noise may change at
    // each sample.
    std::vector<float> first = Samples(Oscillator(Waveform::Noise, 42), kSampleRate, 1000);
    std::vector<float> again = Samples(Oscillator(Waveform::Noise, 42), kSampleRate, 1000);
    std::vector<float> other = Samples(Oscillator(Waveform::Noise, 43), kSampleRate, 1000);

    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    for (float value : first) ASSERT_LE(std::abs(value), 1.0f);
}

TEST(OscillatorTest, PitchedNoiseHoldsEachValueForAPeriod) {
    // 4410 Hz gives a period of 10 samples, so 100 samples hold about ten values.
    std::vector<float> values = Samples(Oscillator(Waveform::Noise, 7), kSampleRate / 10.0, 100);
    int changes = 0;
    for (size_t i = 1; i < values.size(); ++i) changes += values[i] != values[i - 1] ? 1 : 0;
    EXPECT_NEAR(changes, 10, 1);
}

TEST(OscillatorTest, PulseWidthSetsTheShareOfTheHighHalf) {
    Oscillator narrow(Waveform::Square);
    narrow.SetPulseWidth(0.25f);
    std::vector<float> values = Samples(narrow, 100.0, kSampleRate);
    int high = 0;
    for (float value : values) high += value > 0.0f ? 1 : 0;
    EXPECT_NEAR(static_cast<double>(high) / kSampleRate, 0.25, 0.01);
}

}  // namespace
