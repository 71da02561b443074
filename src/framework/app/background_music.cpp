#include "framework/app/background_music.h"

#include "framework/base/common_game_bus.h"
#include "framework/services/prefs.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"

namespace Ondel {
namespace {

constexpr float kStartDelaySeconds = 0.5f;

}  // namespace

void BackgroundMusic::Awake() {
    SingletonMono<BackgroundMusic>::Awake();
    if (Instance() != this) return;
    if (!CurrentAudioSource) CurrentAudioSource = gameObject().GetComponent<Platform::AudioSource>();
    CommonGameBus::OnBackground.Add(this, &BackgroundMusic::PauseBGMusic);
    CommonGameBus::OnForeground.Add(this, &BackgroundMusic::OnForeground);
}

void BackgroundMusic::Start() {
    StartCoroutine(StartAfterDelay());
}

void BackgroundMusic::OnEnable() {
    CommonGameBus::OnBGMusicStatusChangedEvent.Add(this, &BackgroundMusic::OnMusicStatusChanged);
}

void BackgroundMusic::OnDisable() {
    CommonGameBus::OnBGMusicStatusChangedEvent.Remove(this, &BackgroundMusic::OnMusicStatusChanged);
}

void BackgroundMusic::OnDestroy() {
    CommonGameBus::OnBackground.RemoveAll(this);
    CommonGameBus::OnForeground.RemoveAll(this);
    CommonGameBus::OnBGMusicStatusChangedEvent.RemoveAll(this);
}

Platform::Routine BackgroundMusic::StartAfterDelay() {
    co_await Platform::WaitForSeconds{kStartDelaySeconds};
    StartBGMusic();
}

void BackgroundMusic::StartBGMusic() {
    Platform::AudioSource* source = CurrentAudioSource.Get();
    if (source == nullptr) return;
    source->SetClip(BGMusicMain);
    source->SetLoop(true);
    if (Prefs::IsMusicEnabled() && !source->IsPlaying()) source->Play();
}

void BackgroundMusic::PauseBGMusic() {
    Platform::AudioSource* source = CurrentAudioSource.Get();
    if (source != nullptr && source->IsPlaying()) source->Pause();
}

void BackgroundMusic::ResumeBGMusic() {
    Platform::AudioSource* source = CurrentAudioSource.Get();
    if (source == nullptr) return;
    if (source->IsPlaying()) source->Stop();
    if (Prefs::IsMusicEnabled()) source->Play();
}

void BackgroundMusic::OnMusicStatusChanged(bool isOn) {
    if (isOn) {
        ResumeBGMusic();
    } else {
        PauseBGMusic();
    }
}

void BackgroundMusic::OnForeground() {
    if (Prefs::IsMusicEnabled()) {
        ResumeBGMusic();
    } else {
        PauseBGMusic();
    }
}

}  // namespace Ondel
