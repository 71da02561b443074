/*
 * Checks the buffer operations that a seamless loop relies on, and the conversion to a 16-bit
 * clip. Small hand-filled buffers give exact results, while a generated sine serves for the
 * rotation.
 */
#include "platform/audio/synth/sample_buffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/audio/audio_clip.h"

namespace {

using Platform::Synth::SampleBuffer;

// A whole number of cycles makes the end run on into the start, which is what a loop needs.
SampleBuffer Sine(size_t frames, double cyclesOverBuffer, double phase) {
    SampleBuffer buffer(frames);
    for (size_t i = 0; i < frames; ++i) {
        double t = static_cast<double>(i) / static_cast<double>(frames);
        buffer.Add(
            i, static_cast<float>(std::sin(2.0 * std::numbers::pi * cyclesOverBuffer * t + phase)));
    }
    return buffer;
}

TEST(SampleBufferTest, NormaliseSetsThePeakAndLeavesSilenceAlone) {
    SampleBuffer buffer(3);
    buffer.Add(0, 0.2f);
    buffer.Add(1, -2.0f);
    buffer.Normalise(0.5f);
    EXPECT_FLOAT_EQ(buffer.Peak(), 0.5f);
    // The peak is 2.0, from the negative sample, so the gain is 0.25 and 0.2 becomes 0.05.
    EXPECT_FLOAT_EQ(buffer.At(0), 0.05f);

    SampleBuffer silent(3);
    silent.Normalise(0.5f);
    EXPECT_EQ(silent.Peak(), 0.0f);
}

TEST(SampleBufferTest, RotatingToAZeroCrossingKeepsTheLoopAndPutsZeroAtTheSeam) {
    // Four whole cycles starting at a peak: the seam is as far from zero as it gets.
    SampleBuffer loop = Sine(4000, 4.0, std::numbers::pi / 2.0);
    SampleBuffer rotated = loop;
    // One cycle is 1000 samples, so the nearest zero lies 250 samples from the peak, within the
    // search limit of 300.
    rotated.RotateToZeroCrossing(300);

    ASSERT_EQ(rotated.Size(), loop.Size());
    EXPECT_LT(std::abs(rotated.At(0)) + std::abs(rotated.At(rotated.Size() - 1)), 0.01f);
    // Still the same loop, only started up to 300 samples earlier.
    auto isRotatedBy = [&](size_t distance) {
        // The modulo turns a distance of 0 into start 0 rather than one past the end.
        size_t start = (loop.Size() - distance) % loop.Size();
        for (size_t i = 0; i < loop.Size(); ++i) {
            if (rotated.At(i) != loop.At((start + i) % loop.Size())) return false;
        }
        return true;
    };
    bool isFound = false;
    for (size_t distance = 0; distance <= 300 && !isFound; ++distance)
        isFound = isRotatedBy(distance);
    EXPECT_TRUE(isFound);
}

TEST(SampleBufferTest, MixWrapsOnlyWhenAsked) {
    SampleBuffer part(4);
    for (size_t i = 0; i < 4; ++i) part.Add(i, 1.0f);
    SampleBuffer cut(6);
    cut.Mix(part, 4);
    SampleBuffer wrapped(6);
    // Samples 2 and 3 of the part fall on 6 and 7, which wrap to 0 and 1.
    wrapped.Mix(part, 4, 0.5f, true);

    EXPECT_EQ(cut.Samples(), (std::vector<float>{0, 0, 0, 0, 1, 1}));
    EXPECT_EQ(wrapped.Samples(), (std::vector<float>{0.5f, 0.5f, 0, 0, 0.5f, 0.5f}));
}

TEST(SampleBufferTest, EchoWrapsRoundTheLoop) {
    SampleBuffer loop(10);
    loop.Add(8, 1.0f);
    loop.AddEcho(3, 0.5f, 2);
    // The echoes land on 11 and 14, which wrap to 1 and 4, each half as loud as the one before.
    EXPECT_FLOAT_EQ(loop.At(1), 0.5f);
    EXPECT_FLOAT_EQ(loop.At(4), 0.25f);
}

TEST(SampleBufferTest, ClipConversionRoundsAndClamps) {
    SampleBuffer buffer(4);
    buffer.Add(0, 1.5f);
    buffer.Add(1, -1.5f);
    buffer.Add(2, 0.5f);
    auto clip = buffer.ToClip("c");

    EXPECT_EQ(clip->Name(), "c");
    EXPECT_EQ(clip->Channels(), 1);
    // 0.5 * 32767 = 16383.5 rounds up to 16384, and the negative limit mirrors the positive one at
    // -32767.
    EXPECT_EQ(clip->Samples(), (std::vector<int16_t>{32767, -32767, 16384, 0}));
}

}  // namespace
