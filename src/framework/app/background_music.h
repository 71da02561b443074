#pragma once

#include <memory>

#include "framework/base/singleton_mono.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace Platform {
class AudioClip;
class AudioSource;
}  // namespace Platform

namespace Ondel {

/// The looping menu music on its own channel, held across pauses and the music setting.
class BackgroundMusic : public SingletonMono<BackgroundMusic> {
public:
    std::shared_ptr<const Platform::AudioClip> BGMusicMain;
    Platform::Handle<Platform::AudioSource> CurrentAudioSource;

    void StartBGMusic();
    void PauseBGMusic();
    void ResumeBGMusic();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Platform::Routine StartAfterDelay();
    void OnMusicStatusChanged(bool isOn);
    void OnForeground();
};

}  // namespace Ondel
