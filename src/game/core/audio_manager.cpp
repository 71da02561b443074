#include "game/core/audio_manager.h"

#include <algorithm>

#include "framework/services/prefs.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/run_state.h"
#include "platform/core/time.h"

namespace Brolt {
namespace {

constexpr const char* kTurnOn = "turnon";

}  // namespace

Platform::Handle<AudioManager> AudioManager::instance;
const Platform::RunState::Entry audioManagerRunState("AudioManager",
                                                     [] { AudioManager::instance.Reset(); });

void AudioManager::Awake() {
    if (instance) {
        Platform::Destroy(gameObject());
        return;
    }
    instance = this;
    Platform::DontDestroyOnLoad(gameObject());
    allSounds = {&bgMusics, &buttonClickSounds, &playerSounds, &enemySounds, &otherSounds};
    for (std::vector<Sound>* group : allSounds) {
        for (Sound& sound : *group) {
            auto& source = gameObject().AddComponent<Platform::AudioSource>();
            source.SetClip(sound.clip);
            source.SetLoop(sound.loop);
            source.SetPlayOnAwake(sound.playOnAwake);
            sound.source = source;
        }
    }
    LOG_INFO("game", "Audio Manager Initialized");
    MusicOnOff(Ondel::Prefs::IsMusicEnabled() ? kTurnOn : "turnoff");
    SoundOnOff(Ondel::Prefs::IsSoundEnabled() ? kTurnOn : "turnoff");
}

std::vector<Sound>& AudioManager::Group(SoundType type) {
    switch (type) {
        case SoundType::BgMusics:
            return bgMusics;
        case SoundType::ButtonClickSounds:
            return buttonClickSounds;
        case SoundType::PlayerSounds:
            return playerSounds;
        case SoundType::EnemySounds:
            return enemySounds;
        case SoundType::OtherSounds:
            return otherSounds;
    }
    return otherSounds;
}

Sound* AudioManager::Find(SoundType type, const std::string& name) {
    std::vector<Sound>& group = Group(type);
    auto found = std::find_if(group.begin(), group.end(),
                              [&name](const Sound& sound) { return sound.name == name; });
    if (found != group.end() && found->source) return &*found;
    // A name the scene does not provide plays nothing; say so once, not on every shot.
    if (std::find(reportedMissingNames.begin(), reportedMissingNames.end(), name) ==
        reportedMissingNames.end()) {
        reportedMissingNames.push_back(name);
        LOG_WARNING("game", "AudioManager has no sound '" + name + "' in group " +
                                std::to_string(static_cast<int>(type)));
    }
    return nullptr;
}

void AudioManager::Play(SoundType type, const std::string& name) {
    Sound* sound = Find(type, name);
    if (sound == nullptr) return;
    sound->source->Play();
    sound->source->SetVolume(maxVolume);
}

void AudioManager::PlayMusic(SoundType type, const std::string& name) {
    Sound* sound = Find(type, name);
    if (sound == nullptr || sound->source->IsPlaying()) return;
    sound->source->Play();
    sound->source->SetVolume(maxVolume);
}

void AudioManager::StopMusic(float duration) {
    for (Sound& music : bgMusics) {
        if (music.source) StartCoroutine(FadeOutRoutine(music.source, duration));
    }
}

Platform::Routine AudioManager::FadeOutRoutine(Platform::Handle<Platform::AudioSource> source,
                                               float duration) {
    const float startVolume = source ? source->Volume() : 0.0f;
    float elapsed = 0.0f;
    while (source) {
        if (elapsed >= duration) {
            source->Stop();
            source->SetVolume(maxVolume);
            co_return;
        }
        elapsed += Platform::Time::DeltaTime();
        float progress = std::clamp(elapsed / duration, 0.0f, 1.0f);
        source->SetVolume(startVolume + progress * (0.0f - startVolume));
        co_await Platform::NextFrame{};
    }
}

void AudioManager::MusicOnOff(const std::string& state) {
    bool isTurningOn = state == kTurnOn;
    for (Sound& music : bgMusics) {
        if (!music.source) continue;
        Platform::AudioSource& source = *music.source;
        if (isTurningOn && source.IsMuted()) {
            source.SetMute(false);
            source.SetVolume(maxVolume);
            source.SetPlaybackTime(0.0);
        } else if (!isTurningOn && !source.IsMuted()) {
            source.SetMute(true);
        }
    }
}

void AudioManager::SoundOnOff(const std::string& state) {
    bool isMuting = state != kTurnOn;
    for (std::vector<Sound>* group :
         {&buttonClickSounds, &playerSounds, &enemySounds, &otherSounds}) {
        for (Sound& sound : *group) {
            if (sound.source && sound.name.find("bg") == std::string::npos) {
                sound.source->SetMute(isMuting);
            }
        }
    }
}

}  // namespace Brolt
