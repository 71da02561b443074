#include "platform/audio/audio_clip.h"

#include <cassert>

namespace Platform {

std::shared_ptr<const AudioClip> AudioClip::Create(std::string clipName, int channelCount,
                                                   std::vector<int16_t> samples) {
    assert((channelCount == 1 || channelCount == 2) && "AudioClip takes mono or stereo PCM");
    if (channelCount != 1 && channelCount != 2) channelCount = 1;
    samples.resize(samples.size() - samples.size() % static_cast<size_t>(channelCount));
    return std::shared_ptr<const AudioClip>(
        new AudioClip(std::move(clipName), channelCount, std::move(samples)));
}

AudioClip::AudioClip(std::string clipName, int channelCount, std::vector<int16_t> pcm)
    : name(std::move(clipName)), channels(channelCount), samples(std::move(pcm)) {}

int64_t AudioClip::FrameCount() const {
    return static_cast<int64_t>(samples.size()) / channels;
}

double AudioClip::Length() const {
    return static_cast<double>(FrameCount()) / static_cast<double>(kSampleRate);
}

}  // namespace Platform
