#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform {
class AudioClip;
}

namespace Platform::Synth {

/// Mono float samples at the clip sample rate, where tones are mixed before they become a clip.
class SampleBuffer {
public:
    explicit SampleBuffer(size_t frameCount = 0) : samples(frameCount, 0.0f) {}
    static SampleBuffer ForSeconds(double seconds);

    size_t Size() const { return samples.size(); }
    float At(size_t index) const { return samples[index]; }
    void Add(size_t index, float value) { samples[index] += value; }
    const std::vector<float>& Samples() const { return samples; }

    /// Mixes `other` in from `startFrame` at `gain`; with `wrap`, what runs past the end goes
    /// on at the start, as a loop would play it.
    void Mix(const SampleBuffer& other, size_t startFrame, float gain = 1.0f, bool wrap = false);
    /// A feedback echo; it wraps round, so it also fits loops.
    void AddEcho(size_t delayFrames, float feedback, int repeats);
    /// Removes a constant offset, which would otherwise thump at start and stop.
    void RemoveDcOffset();
    float Peak() const;
    /// Scales so the loudest sample has magnitude `targetPeak` (below 1: nothing clips).
    void Normalise(float targetPeak);
    /// Rotates so the buffer starts up to `searchFrames` earlier, at a zero crossing of its own
    /// loop: the last sample and the first one sit either side of zero, next to it. Length and
    /// tempo stay exact; the first downbeat just comes that much later.
    void RotateToZeroCrossing(size_t searchFrames);
    /// 16-bit clip, rounded and clamped.
    std::shared_ptr<const AudioClip> ToClip(std::string name) const;
    /// The samples of ToClip.
    std::vector<int16_t> ToPcm() const;

private:
    std::vector<float> samples;
};

}  // namespace Platform::Synth
