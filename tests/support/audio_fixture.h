#pragma once

#include <memory>
#include <string>

#include "platform/audio/silent/silent_audio_backend.h"
#include "support/engine_fixture.h"

namespace Platform {
class AudioClip;
class AudioSource;
class AudioSystem;
class GameObject;
}  // namespace Platform

namespace Testing {

/// A quiet sine clip of `seconds` (whole samples at 44.1 kHz), mono or stereo.
std::shared_ptr<const Platform::AudioClip> MakeToneClip(const std::string& name, double seconds,
                                                        int channels = 1);

/// The engine with the audio system on a silent backend, and a test scene holding one object
/// "Speaker" with an AudioSource.
class AudioTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Loads the scene; `prepare` may set the source up before the scene's first frame.
    void LoadSpeaker(const std::function<void(Platform::AudioSource&)>& prepare = {});

    Platform::SilentAudioBackend backend;
    std::unique_ptr<Platform::AudioSystem> system;
    Platform::GameObject* speakerObject = nullptr;
    Platform::AudioSource* speaker = nullptr;
};

}  // namespace Testing
