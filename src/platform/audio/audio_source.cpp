#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace Platform {

AudioBackend* AudioSource::Backend() const {
    AudioSystem* system = AudioSystem::Current();
    return system != nullptr ? &system->Backend() : nullptr;
}

float AudioSource::EffectiveVolume() const {
    return isMuted ? 0.0f : volume;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> newClip) {
    if (newClip == clip) return;
    if (AudioBackend* backend = Backend()) backend->Stop(voice);
    voice = 0;
    clip = std::move(newClip);
    nextStartSeconds = 0.0;
}

void AudioSource::SetVolume(float newVolume) {
    volume = std::clamp(newVolume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
    isMuted = mute;
    ApplyVolume();
}

void AudioSource::ApplyVolume() {
    AudioBackend* backend = Backend();
    if (backend == nullptr) return;
    backend->SetVolume(voice, EffectiveVolume());
    for (const OneShot& oneShot : oneShots) {
        backend->SetVolume(oneShot.voice, EffectiveVolume() * oneShot.volumeScale);
    }
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        LOG_WARNING("audio", "cannot play " + DisplayText() + ": it is disabled or switched off");
        return;
    }
    AudioBackend* backend = Backend();
    if (backend == nullptr) return;
    backend->Stop(voice);
    voice = 0;
    isPaused = false;
    // A paused one-shot would otherwise stay held under the fresh clip.
    for (const OneShot& oneShot : oneShots) backend->Resume(oneShot.voice);
    if (!clip) return;
    VoiceSettings settings;
    settings.isLooping = isLooping;
    settings.volume = EffectiveVolume();
    settings.startSeconds = nextStartSeconds;
    nextStartSeconds = 0.0;
    voice = backend->Start(clip, settings);
}

void AudioSource::Stop() {
    StopVoices();
    isPaused = false;
    nextStartSeconds = 0.0;
}

void AudioSource::StopVoices() {
    if (AudioBackend* backend = Backend()) {
        backend->Stop(voice);
        for (const OneShot& oneShot : oneShots) backend->Stop(oneShot.voice);
    }
    voice = 0;
    oneShots.clear();
}

void AudioSource::Pause() {
    AudioBackend* backend = Backend();
    if (backend == nullptr || !IsPlaying()) return;
    backend->Pause(voice);
    for (const OneShot& oneShot : oneShots) backend->Pause(oneShot.voice);
    isPaused = true;
}

void AudioSource::UnPause() {
    AudioBackend* backend = Backend();
    if (backend == nullptr || !isPaused) return;
    backend->Resume(voice);
    for (const OneShot& oneShot : oneShots) backend->Resume(oneShot.voice);
    isPaused = false;
}

bool AudioSource::IsPlaying() const {
    AudioBackend* backend = Backend();
    if (backend == nullptr || isPaused) return false;
    if (backend->IsAlive(voice)) return true;
    PruneOneShots();
    return !oneShots.empty();
}

void AudioSource::PruneOneShots() const {
    AudioBackend* backend = Backend();
    std::erase_if(oneShots, [backend](const OneShot& oneShot) {
        return backend == nullptr || !backend->IsAlive(oneShot.voice);
    });
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShotClip, float volumeScale) {
    if (!IsActiveAndEnabled()) {
        LOG_WARNING("audio", "cannot play a one-shot on " + DisplayText() +
                                 ": it is disabled or switched off");
        return;
    }
    AudioBackend* backend = Backend();
    if (backend == nullptr || !oneShotClip) return;
    PruneOneShots();
    float scale = std::max(0.0f, volumeScale);
    VoiceSettings settings;
    settings.volume = std::min(1.0f, EffectiveVolume() * scale);
    VoiceId started = backend->Start(std::move(oneShotClip), settings);
    if (started == 0) return;
    // Paused sources keep their one-shots held too (AudioSourceTest.PauseHoldsOneShots).
    if (isPaused) backend->Pause(started);
    oneShots.push_back({started, scale});
}

double AudioSource::PlaybackTime() const {
    AudioBackend* backend = Backend();
    if (backend != nullptr && backend->IsAlive(voice)) return backend->Position(voice);
    return nextStartSeconds;
}

void AudioSource::SetPlaybackTime(double seconds) {
    double length = clip ? clip->Length() : 0.0;
    double clamped = std::clamp(seconds, 0.0, length);
    AudioBackend* backend = Backend();
    if (backend != nullptr && backend->IsAlive(voice)) {
        backend->Seek(voice, clamped);
    } else {
        nextStartSeconds = clamped;
    }
}

void AudioSource::OnEnable() {
    // The engine plays on every enable; the first play waits for Start so that values set
    // right after AddComponent (the clip above all) are in place.
    if (hasStarted && playsOnAwake) Play();
}

void AudioSource::Start() {
    hasStarted = true;
    if (playsOnAwake) Play();
}

void AudioSource::OnDisable() {
    StopVoices();
    isPaused = false;
}

}  // namespace Platform
