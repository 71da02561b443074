// Opening the ranking tab on the home screen: the press that builds the league table (50 rows
// drawn, ordered and laid out, the scroll to the player started) and the first frame that shows
// it, on the offscreen renderer at 540 x 960. Goal: under 5 ms. Each iteration goes back to the
// home tab first, untimed, so every press rebuilds the table from a hidden panel.
//
//   build/release/leaderboard_bench

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/presentation.h"
#include "game/core/game_states.h"
#include "game/core/locator.h"
#include "game/core/main_menu_screen_handler.h"
#include "game/core/main_menu_state.h"
#include "game/core/player_pref_manager.h"
#include "game/core/state_manager.h"
#include "game/screens/bottom_panel.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace {

using Prefs = Brolt::PlayerPrefManager;

constexpr float kFrameSeconds = 0.01f;

bool IsInMainMenu() {
    Brolt::GameStates* states = Brolt::Locator::gameStates.Get();
    return states != nullptr && Brolt::StateManager::CurrentState() ==
                                    static_cast<Brolt::IState*>(states->mainMenuState.Get());
}

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const size_t index = static_cast<size_t>(fraction * (values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

void BM_OpenRankingTab(benchmark::State& state) {
    Platform::Log::SetStderrEnabled(false);
    char dirTemplate[] = "/tmp/brolt-league-XXXXXX";
    App::GameAppOptions options;
    options.dataDir = mkdtemp(dirTemplate);
    options.seed = 1;
    options.presentation = App::PresentationMode::Offscreen;
    App::GameApp app(options);
    if (!app.Boot()) {
        state.SkipWithError("boot failed");
        return;
    }
    // A returning player in the third league, past the first-run jump into play.
    Prefs::SetInt(Prefs::TUTORIAL_SHOWN, 1);
    Prefs::SetInt(Prefs::CURRENT_LEVEL, 12);
    Prefs::SetInt(Prefs::PLAYER_CUPS, 240);
    Platform::Engine& engine = Platform::Engine::Current();
    for (int frame = 0; frame < 3000 && !IsInMainMenu(); ++frame) engine.RunFrame(kFrameSeconds);
    Brolt::MainMenuScreenHandler* menu = Brolt::Locator::mainMenuScreenHandler.Get();
    Brolt::BottomPanel* bar = menu != nullptr ? menu->GetBottomPanel() : nullptr;
    if (!IsInMainMenu() || bar == nullptr) {
        state.SkipWithError("the main menu never showed");
        app.Shutdown();
        return;
    }
    for (int frame = 0; frame < 200; ++frame) engine.RunFrame(kFrameSeconds);

    std::vector<double> milliseconds;
    for (auto _ : state) {
        state.PauseTiming();
        bar->OnClick_HomeBtn();
        for (int frame = 0; frame < 30; ++frame) engine.RunFrame(kFrameSeconds);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        bar->OnClick_RankingBtn();
        engine.RunFrame(kFrameSeconds);
        const auto end = std::chrono::steady_clock::now();
        milliseconds.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    state.counters["median_ms"] = Percentile(milliseconds, 0.5);
    state.counters["p99_ms"] = Percentile(milliseconds, 0.99);
    app.Shutdown();
}
BENCHMARK(BM_OpenRankingTab)->Iterations(200)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
