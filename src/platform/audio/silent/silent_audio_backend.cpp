#include "platform/audio/silent/silent_audio_backend.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip.h"

namespace Platform {
namespace {

// Frame times are floats; ten 0.01 s frames sum to a hair under 0.1 s. Within half a sample of
// its end a clip has ended (AudioSourceTest.PlayingEndsAfterTheClipLengthOfRealTime).
constexpr double kEndToleranceSeconds = 0.5 / AudioClip::kSampleRate;

}  // namespace

VoiceId SilentAudioBackend::Start(std::shared_ptr<const AudioClip> clip,
                                  const VoiceSettings& settings) {
    if (!clip || clip->FrameCount() == 0) return 0;
    Voice voice;
    voice.length = clip->Length();
    voice.clip = std::move(clip);
    voice.isLooping = settings.isLooping;
    voice.volume = std::clamp(settings.volume, 0.0f, 1.0f);
    voice.position = std::clamp(settings.startSeconds, 0.0, voice.length);
    voices.emplace(++lastId, std::move(voice));
    return lastId;
}

void SilentAudioBackend::Stop(VoiceId voice) {
    voices.erase(voice);
}

void SilentAudioBackend::Pause(VoiceId voice) {
    if (Voice* found = Find(voice)) found->isPaused = true;
}

void SilentAudioBackend::Resume(VoiceId voice) {
    if (Voice* found = Find(voice)) found->isPaused = false;
}

void SilentAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (Voice* found = Find(voice)) found->volume = std::clamp(volume, 0.0f, 1.0f);
}

void SilentAudioBackend::Seek(VoiceId voice, double seconds) {
    if (Voice* found = Find(voice)) found->position = std::clamp(seconds, 0.0, found->length);
}

bool SilentAudioBackend::IsAlive(VoiceId voice) const {
    return Find(voice) != nullptr;
}

bool SilentAudioBackend::IsPaused(VoiceId voice) const {
    const Voice* found = Find(voice);
    return found != nullptr && found->isPaused;
}

double SilentAudioBackend::Position(VoiceId voice) const {
    const Voice* found = Find(voice);
    return found != nullptr ? found->position : 0.0;
}

float SilentAudioBackend::Volume(VoiceId voice) const {
    const Voice* found = Find(voice);
    return found != nullptr ? found->volume : 0.0f;
}

int SilentAudioBackend::AliveVoiceCount() const {
    return static_cast<int>(voices.size());
}

void SilentAudioBackend::Update(double realSeconds) {
    for (auto it = voices.begin(); it != voices.end();) {
        Voice& voice = it->second;
        if (!voice.isPaused) voice.position += std::max(0.0, realSeconds);
        if (voice.position + kEndToleranceSeconds < voice.length) {
            ++it;
        } else if (voice.isLooping) {
            voice.position = std::fmod(voice.position, voice.length);
            if (voice.position + kEndToleranceSeconds >= voice.length) voice.position = 0.0;
            ++it;
        } else {
            it = voices.erase(it);
        }
    }
}

std::vector<SilentAudioBackend::VoiceInfo> SilentAudioBackend::Voices() const {
    std::vector<VoiceInfo> infos;
    for (const auto& [id, voice] : voices) {
        infos.push_back({id, voice.clip->Name(), voice.isLooping, voice.isPaused, voice.volume,
                         voice.position});
    }
    return infos;
}

const SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId voice) const {
    auto it = voices.find(voice);
    return it != voices.end() ? &it->second : nullptr;
}

SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId voice) {
    auto it = voices.find(voice);
    return it != voices.end() ? &it->second : nullptr;
}

}  // namespace Platform
