#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace Platform {

/// No device, same state: voices run on the real time handed to Update, a clip ends after its
/// length and a loop goes round. For headless runs and tests.
class SilentAudioBackend final : public AudioBackend {
public:
    /// What a test can see of a live voice.
    struct VoiceInfo {
        VoiceId id = 0;
        std::string clipName;
        bool isLooping = false;
        bool isPaused = false;
        float volume = 0.0f;
        double position = 0.0;
    };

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

    /// Live voices in the order they started.
    std::vector<VoiceInfo> Voices() const;

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double length = 0.0;
        bool isLooping = false;
        bool isPaused = false;
        float volume = 0.0f;
        double position = 0.0;
    };

    const Voice* Find(VoiceId voice) const;
    Voice* Find(VoiceId voice);

    std::map<VoiceId, Voice> voices;
    VoiceId lastId = 0;
};

}  // namespace Platform
