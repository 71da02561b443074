// The cost of a language switch with the whole game scene built (home screen, play screens,
// top bars, the game over panels): ChangeLanguage refreshes every label that listens, and the
// next frame is drawn offscreen at 540 x 960 with the new texts, so the timing includes the
// rasterizing of every changed label. Goal: under 50 ms to the next drawn frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/game_app.h"
#include "app/presentation.h"
#include "framework/localization/localization_handler.h"
#include "framework/localization/localize_data.h"
#include "platform/core/headless_driver.h"
#include "platform/core/log.h"
#include "platform/store/preference_store.h"

namespace {

using Norvik::Localization::kAllLanguages;
using Norvik::Localization::LocalizationHandler;

constexpr int kFramesToHome = 700;  // splash, logo and the loader, then the home screen

std::string PrepareDataDir() {
    std::string dir = (std::filesystem::temp_directory_path() / "brolt_language_bench").string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // A player past the consent popup and the story, so that the home screen comes up.
    std::unique_ptr<Platform::PreferenceStore> store = Platform::PreferenceStore::Open(dir);
    for (const char* key :
         {"k_IsATTDetermined", "k_IsConsentAllowed", "k_IsConsentVerified", "STORY_SHOWN"}) {
        store->SetInt(key, 1);
    }
    return dir;
}

// Each iteration draws one frame, after a switch to the next language when `isSwitching`.
void RunHomeFrames(benchmark::State& state, bool isSwitching) {
    Platform::Log::SetStderrEnabled(false);
    App::GameAppOptions options;
    options.dataDir = PrepareDataDir();
    options.seed = 1;
    options.isOffline = true;
    options.presentation = App::PresentationMode::Offscreen;
    App::GameApp app(options);
    if (!app.Boot()) {
        state.SkipWithError("the game did not boot");
        return;
    }
    Platform::HeadlessDriver driver(App::kFixedFrameSeconds);
    driver.RunFrames(kFramesToHome);
    size_t next = 1;
    double longestMs = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (isSwitching) {
            LocalizationHandler::ChangeLanguage(kAllLanguages[next]);
            next = (next + 1) % std::size(kAllLanguages);
        }
        driver.StepFrame();
        longestMs = std::max(longestMs, std::chrono::duration<double, std::milli>(
                                            std::chrono::steady_clock::now() - start)
                                            .count());
    }
    state.counters["longest_ms"] = longestMs;
    app.Shutdown();
}
void BM_SwitchLanguageToNextFrame(benchmark::State& state) {
    RunHomeFrames(state, true);
}
BENCHMARK(BM_SwitchLanguageToNextFrame)->Unit(benchmark::kMillisecond)->Iterations(70);

// The same frame without a switch, for comparison.
void BM_HomeFrame(benchmark::State& state) {
    RunHomeFrames(state, false);
}
BENCHMARK(BM_HomeFrame)->Unit(benchmark::kMillisecond)->Iterations(70);

}  // namespace

BENCHMARK_MAIN();
