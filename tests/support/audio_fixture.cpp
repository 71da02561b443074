#include "support/audio_fixture.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace Testing {

std::shared_ptr<const Platform::AudioClip> MakeToneClip(const std::string& name, double seconds,
                                                        int channels) {
    auto frames = static_cast<size_t>(std::llround(seconds * Platform::AudioClip::kSampleRate));
    std::vector<int16_t> samples;
    for (size_t i = 0; i < frames; ++i) {
        double phase = 2.0 * std::numbers::pi * 440.0 * static_cast<double>(i) /
                       Platform::AudioClip::kSampleRate;
        auto value = static_cast<int16_t>(std::lround(3000.0 * std::sin(phase)));
        for (int channel = 0; channel < channels; ++channel) samples.push_back(value);
    }
    return Platform::AudioClip::Create(name, channels, std::move(samples));
}

void AudioTest::SetUp() {
    EngineTest::SetUp();
    system = std::make_unique<Platform::AudioSystem>(backend);
    TheEngine().AddSystem(*system);
}

void AudioTest::TearDown() {
    if (Platform::Engine::IsBooted()) Platform::Engine::Shutdown();
    system.reset();
    EngineTest::TearDown();
}

void AudioTest::LoadSpeaker(const std::function<void(Platform::AudioSource&)>& prepare) {
    LoadTestScene([this, prepare](Platform::Scene& scene) {
        speakerObject = &scene.CreateGameObject("Speaker");
        speaker = &speakerObject->AddComponent<Platform::AudioSource>();
        if (prepare) prepare(*speaker);
    });
}

}  // namespace Testing
