#include "platform/audio/synth/sample_buffer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/audio/audio_clip.h"

namespace Platform::Synth {

SampleBuffer SampleBuffer::ForSeconds(double seconds) {
    return SampleBuffer(
        static_cast<size_t>(std::llround(std::max(0.0, seconds) * AudioClip::kSampleRate)));
}

void SampleBuffer::Mix(const SampleBuffer& other, size_t startFrame, float gain, bool wrap) {
    size_t size = samples.size();
    if (size == 0) return;
    for (size_t i = 0; i < other.Size(); ++i) {
        size_t at = startFrame + i;
        if (at >= size) {
            if (!wrap) break;
            at %= size;
        }
        samples[at] += other.samples[i] * gain;
    }
}

void SampleBuffer::AddEcho(size_t delayFrames, float feedback, int repeats) {
    size_t size = samples.size();
    if (size == 0 || delayFrames == 0 || repeats <= 0) return;
    std::vector<float> dry = samples;
    float gain = 1.0f;
    for (int repeat = 1; repeat <= repeats; ++repeat) {
        gain *= feedback;
        size_t offset = (delayFrames * static_cast<size_t>(repeat)) % size;
        for (size_t i = 0; i < size; ++i) samples[(i + offset) % size] += dry[i] * gain;
    }
}

void SampleBuffer::RemoveDcOffset() {
    if (samples.empty()) return;
    double sum = 0.0;
    for (float value : samples) sum += value;
    auto mean = static_cast<float>(sum / static_cast<double>(samples.size()));
    for (float& value : samples) value -= mean;
}

float SampleBuffer::Peak() const {
    float peak = 0.0f;
    for (float value : samples) peak = std::max(peak, std::abs(value));
    return peak;
}

void SampleBuffer::Normalise(float targetPeak) {
    float peak = Peak();
    if (peak <= 0.0f) return;
    float scale = targetPeak / peak;
    for (float& value : samples) value *= scale;
}

void SampleBuffer::RotateToZeroCrossing(size_t searchFrames) {
    size_t size = samples.size();
    if (size < 2) return;
    searchFrames = std::min(searchFrames, size - 1);
    // Only starts before the current one: starting later would clip the attack of whatever
    // begins the loop (a downbeat) the first time it plays. Of the crossings in reach, take
    // the one whose two samples are closest to zero.
    size_t bestStart = 0;
    float bestScore = std::abs(samples[size - 1]) + std::abs(samples[0]);
    for (size_t distance = 0; distance <= searchFrames; ++distance) {
        size_t start = (size - distance) % size;
        float before = samples[(start + size - 1) % size];
        float after = samples[start];
        bool crosses = (before < 0.0f && after >= 0.0f) || (before > 0.0f && after <= 0.0f);
        float score = std::abs(before) + std::abs(after);
        if (crosses && score < bestScore) {
            bestScore = score;
            bestStart = start;
        }
    }
    std::rotate(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(bestStart),
                samples.end());
}

std::shared_ptr<const AudioClip> SampleBuffer::ToClip(std::string name) const {
    return AudioClip::Create(std::move(name), 1, ToPcm());
}

std::vector<int16_t> SampleBuffer::ToPcm() const {
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        float scaled = std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f;
        pcm[i] = static_cast<int16_t>(std::lround(scaled));
    }
    return pcm;
}

}  // namespace Platform::Synth
