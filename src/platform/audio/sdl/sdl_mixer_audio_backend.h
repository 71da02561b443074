#pragma once

#include <memory>

#include "platform/audio/audio_backend.h"

namespace Platform {

/// Plays voices on SDL_mixer channels, opened on the device SDL picks (SDL_AUDIODRIVER=dummy
/// gives a device that needs no hardware). Channels are added as voices need them; each clip
/// is converted to the device format once, on its first play. One open at a time.
class SdlMixerAudioBackend final : public AudioBackend {
public:
    /// Null, with a warning line, when no audio device can be opened; fall back to the silent
    /// backend then.
    static std::unique_ptr<SdlMixerAudioBackend> Open();
    ~SdlMixerAudioBackend() override;
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

    VoiceId Start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void Seek(VoiceId voice, double seconds) override;

    bool IsAlive(VoiceId voice) const override;
    bool IsPaused(VoiceId voice) const override;
    double Position(VoiceId voice) const override;
    float Volume(VoiceId voice) const override;
    int AliveVoiceCount() const override;

    void Update(double realSeconds) override;

    /// Mixer channels allocated so far.
    int ChannelCount() const;

private:
    struct State;

    explicit SdlMixerAudioBackend(std::unique_ptr<State> openedState);

    std::unique_ptr<State> state;
};

}  // namespace Platform
