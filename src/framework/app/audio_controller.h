#pragma once

#include <memory>

#include "framework/base/singleton_mono.h"
#include "platform/core/handle.h"

namespace Platform {
class AudioClip;
class AudioSource;
}  // namespace Platform

namespace Ondel {

/// The framework's UI sounds. Each plays only while sound is on in the settings.
class AudioController : public SingletonMono<AudioController> {
public:
    Platform::Handle<Platform::AudioSource> audioSource;
    Platform::Handle<Platform::AudioSource> lowSoundSource;
    float lowAudioDefaultVolume = 0.1f;
    std::shared_ptr<const Platform::AudioClip> btnPressSound;
    std::shared_ptr<const Platform::AudioClip> addCoinsSound;
    std::shared_ptr<const Platform::AudioClip> addCoinsSoundChord;

    void PlayButtonClickSound();
    void PlayClip(std::shared_ptr<const Platform::AudioClip> clip);
    void PlayClipLow(std::shared_ptr<const Platform::AudioClip> clip);
    void PlayClipLow(std::shared_ptr<const Platform::AudioClip> clip, float volume);
};

}  // namespace Ondel
