#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"

namespace {

constexpr float kFrameSeconds =
    0.01f;  // with the default 0.02 s step: a fixed step every other frame
constexpr int kRoutinesPerOwner = 100;

class EmptyUpdate : public Platform::Behaviour {
public:
    EmptyUpdate() { ReceiveUpdates(Platform::kUpdate); }

protected:
    void Update() override {}
};

class RoutineOwner : public Platform::Behaviour {};

Platform::Routine EveryFrame() {
    for (;;) co_await Platform::NextFrame{};
}

// Boots an engine with the scene `build` makes and runs its first frame (loads and Starts).
Platform::Engine& BootWith(const Platform::SceneBuilder& build) {
    Platform::Log::SetStderrEnabled(false);
    Platform::Engine& engine = Platform::Engine::Boot();
    engine.Scenes().RegisterScene("Bench", build);
    engine.Scenes().LoadScene("Bench");
    engine.RunFrame(kFrameSeconds);
    return engine;
}

// One whole frame with N active objects, each with one behaviour whose Update is empty.
// N = 0 is the frame loop's own cost.
void BM_FrameWithEmptyUpdates(benchmark::State& state) {
    const int objectCount = static_cast<int>(state.range(0));
    Platform::Engine& engine = BootWith([objectCount](Platform::Scene& scene) {
        for (int i = 0; i < objectCount; ++i) {
            scene.CreateGameObject("Object").AddComponent<EmptyUpdate>();
        }
    });
    for (auto _ : state) engine.RunFrame(kFrameSeconds);
    state.SetItemsProcessed(state.iterations() * objectCount);
    Platform::Engine::Shutdown();
}
BENCHMARK(BM_FrameWithEmptyUpdates)->Arg(0)->Arg(1000);

// One whole frame with N routines that each wait for the next frame in a loop, so every frame
// resumes all of them.
void BM_FrameResumingRoutines(benchmark::State& state) {
    const int routineCount = static_cast<int>(state.range(0));
    std::vector<RoutineOwner*> owners;
    Platform::Engine& engine = BootWith([&owners, routineCount](Platform::Scene& scene) {
        for (int i = 0; i < routineCount; i += kRoutinesPerOwner) {
            owners.push_back(&scene.CreateGameObject("Owner").AddComponent<RoutineOwner>());
        }
    });
    for (int i = 0; i < routineCount; ++i) {
        owners[i / kRoutinesPerOwner]->StartCoroutine(EveryFrame());
    }
    engine.RunFrame(kFrameSeconds);
    for (auto _ : state) engine.RunFrame(kFrameSeconds);
    state.SetItemsProcessed(state.iterations() * routineCount);
    Platform::Engine::Shutdown();
}
BENCHMARK(BM_FrameResumingRoutines)->Arg(0)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
