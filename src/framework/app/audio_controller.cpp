#include "framework/app/audio_controller.h"

#include "framework/services/prefs.h"
#include "platform/audio/audio_source.h"

namespace Ondel {

void AudioController::PlayButtonClickSound() {
    if (btnPressSound == nullptr || !audioSource) return;
    PlayClip(btnPressSound);
}

void AudioController::PlayClip(std::shared_ptr<const Platform::AudioClip> clip) {
    if (!Prefs::IsSoundEnabled() || clip == nullptr) return;
    if (Platform::AudioSource* source = audioSource.Get()) source->PlayOneShot(std::move(clip));
}

void AudioController::PlayClipLow(std::shared_ptr<const Platform::AudioClip> clip) {
    PlayClipLow(std::move(clip), lowAudioDefaultVolume);
}

void AudioController::PlayClipLow(std::shared_ptr<const Platform::AudioClip> clip, float volume) {
    if (!Prefs::IsSoundEnabled() || clip == nullptr) return;
    Platform::AudioSource* source = lowSoundSource.Get();
    if (source == nullptr) return;
    source->SetVolume(volume);
    source->PlayOneShot(std::move(clip));
}

}  // namespace Ondel
