#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Platform {

/// A sound held in memory: 16-bit PCM at 44.1 kHz, mono or stereo (interleaved). Immutable once
/// made and shared between the sources that play it.
///
/// A clip may also be deferred: its length is known at once and its samples are made on the
/// first call to Samples (or Prepare), from any thread, exactly once. Playing a clip silently
/// asks only for its length, so a game that never sounds never makes the samples.
class AudioClip {
public:
    static constexpr int kSampleRate = 44100;

    /// `samples` holds `channelCount` interleaved values per frame; 1 or 2 channels. A trailing
    /// partial frame is dropped.
    static std::shared_ptr<const AudioClip> Create(std::string clipName, int channelCount,
                                                   std::vector<int16_t> samples);
    /// A clip of `frameCount` frames whose samples `make` returns when first needed. What
    /// `make` returns is cut or padded with silence to `frameCount` frames, so the length
    /// told before and after never differ.
    static std::shared_ptr<const AudioClip> CreateDeferred(
        std::string clipName, int channelCount, int64_t frameCount,
        std::function<std::vector<int16_t>()> make);

    const std::string& Name() const { return name; }
    int Channels() const { return channels; }
    int SampleRate() const { return kSampleRate; }
    /// Sample frames (one value per channel each). Never makes the samples.
    int64_t FrameCount() const { return frames; }
    /// Seconds. Never makes the samples.
    double Length() const;
    /// Makes the samples of a deferred clip first; waits when another thread is making them.
    const std::vector<int16_t>& Samples() const;
    /// Makes the samples now, so a later Samples costs nothing.
    void Prepare() const { Samples(); }
    /// The samples exist (always for a clip made by Create).
    bool IsReady() const;

private:
    AudioClip(std::string clipName, int channelCount, int64_t frameCount);

    std::string name;
    int channels;
    int64_t frames;
    mutable std::once_flag made;
    mutable std::function<std::vector<int16_t>()> maker;
    mutable std::vector<int16_t> samples;
    mutable std::atomic<bool> isReady{false};
};

}  // namespace Platform
