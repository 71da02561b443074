#include "platform/audio/audio_clip.h"

#include <cassert>

namespace Platform {
namespace {

int CheckedChannels(int channelCount) {
    assert((channelCount == 1 || channelCount == 2) && "AudioClip takes mono or stereo PCM");
    return channelCount == 1 || channelCount == 2 ? channelCount : 1;
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::Create(std::string clipName, int channelCount,
                                                   std::vector<int16_t> samples) {
    channelCount = CheckedChannels(channelCount);
    samples.resize(samples.size() - samples.size() % static_cast<size_t>(channelCount));
    const auto frameCount = static_cast<int64_t>(samples.size()) / channelCount;
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(clipName), channelCount, frameCount));
    clip->samples = std::move(samples);
    std::call_once(clip->made, [] {});
    clip->isReady.store(true, std::memory_order_release);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::CreateDeferred(
    std::string clipName, int channelCount, int64_t frameCount,
    std::function<std::vector<int16_t>()> make) {
    channelCount = CheckedChannels(channelCount);
    std::shared_ptr<AudioClip> clip(
        new AudioClip(std::move(clipName), channelCount, frameCount < 0 ? 0 : frameCount));
    clip->maker = std::move(make);
    return clip;
}

AudioClip::AudioClip(std::string clipName, int channelCount, int64_t frameCount)
    : name(std::move(clipName)), channels(channelCount), frames(frameCount) {}

double AudioClip::Length() const {
    return static_cast<double>(frames) / static_cast<double>(kSampleRate);
}

const std::vector<int16_t>& AudioClip::Samples() const {
    std::call_once(made, [this] {
        std::vector<int16_t> pcm = maker ? maker() : std::vector<int16_t>();
        pcm.resize(static_cast<size_t>(frames * channels));
        samples = std::move(pcm);
        maker = nullptr;
        isReady.store(true, std::memory_order_release);
    });
    return samples;
}

bool AudioClip::IsReady() const {
    return isReady.load(std::memory_order_acquire);
}

}  // namespace Platform
