/*
 * Measures ParticleSystem::Simulate on its own, for the "split" effect with argument 0 and "dust"
 * with 1. Setup boots the engine with an empty scene, instantiates the effect holders and collects
 * raw pointers to the matching systems. The timed loop steps those pointers directly instead of
 * running engine frames, so the engine is shut down only after their last use.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "app/scenes/effect_templates.h"
#include "game/core/fx_main.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/render/particle_system.h"

namespace {

constexpr float kFrameSeconds = 0.01f;
constexpr int kLiveEffects = 20;

// Simulating the particles of 20 live effects of the real template for one frame of game
// time, without drawing (as headless runs do). The systems loop so they stay full.
void BM_SimulateTwentyLiveEffects(benchmark::State& state) {
    const char* effectName = state.range(0) == 0 ? "split" : "dust";
    Platform::Log::SetStderrEnabled(false);
    Platform::Engine& engine = Platform::Engine::Boot();
    engine.Scenes().RegisterScene("Bench", [](Platform::Scene&) {});
    engine.Scenes().LoadScene("Bench");
    engine.RunFrame(kFrameSeconds);
    // Seeded after the boot frame, so numbers drawn from Platform::Random during that frame do not
    // shift the sequence the effects start from.
    Platform::Random::InitState(1);

    std::vector<Platform::ParticleSystem*> systems;
    for (int i = 0; i < kLiveEffects; ++i) {
        auto& holder = Platform::Instantiate<Brolt::FXMain>(App::BuildFxMain, nullptr, "FXMain");
        for (const Brolt::FXObject& effect : holder.FXObjects) {
            // The match is by name: if the template has no effect called this, `systems` stays
            // empty, the loop times nothing and the particles counter reads 0.
            if (effect.name != effectName) continue;
            effect.particleEffect->gameObject().SetActive(true);
            for (auto* system : effect.particleEffect->gameObject()
                                    .GetComponentsInChildren<Platform::ParticleSystem>()) {
                system->looping = true;
                systems.push_back(system);
            }
            effect.particleEffect->Play();
        }
    }
    // Past the warm-up: every system has born its first particles.
    for (int frame = 0; frame < 10; ++frame) {
        for (Platform::ParticleSystem* system : systems) system->Simulate(kFrameSeconds);
    }
    // Counted once, after 10 warm-up frames or 0.1 s of game time, so the counter is a snapshot
    // and not an average over the timed frames.
    int particles = 0;
    for (Platform::ParticleSystem* system : systems) particles += system->ParticleCount();
    for (auto _ : state) {
        for (Platform::ParticleSystem* system : systems) system->Simulate(kFrameSeconds);
        benchmark::ClobberMemory();
    }
    state.counters["particles"] = particles;
    Platform::Engine::Shutdown();
}
BENCHMARK(BM_SimulateTwentyLiveEffects)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
