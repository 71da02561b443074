#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

/// A sound held in memory: 16-bit PCM at 44.1 kHz, mono or stereo (interleaved). Immutable once
/// made and shared between the sources that play it.
class AudioClip {
public:
    static constexpr int kSampleRate = 44100;

    /// `samples` holds `channelCount` interleaved values per frame; 1 or 2 channels. A trailing
    /// partial frame is dropped.
    static std::shared_ptr<const AudioClip> Create(std::string clipName, int channelCount,
                                                   std::vector<int16_t> samples);

    const std::string& Name() const { return name; }
    int Channels() const { return channels; }
    int SampleRate() const { return kSampleRate; }
    /// Sample frames (one value per channel each).
    int64_t FrameCount() const;
    /// Seconds.
    double Length() const;
    const std::vector<int16_t>& Samples() const { return samples; }

private:
    AudioClip(std::string clipName, int channelCount, std::vector<int16_t> pcm);

    std::string name;
    int channels;
    std::vector<int16_t> samples;
};

}  // namespace Platform
