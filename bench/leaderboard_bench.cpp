// Opening the ranking tab on the home screen: the press that builds the league table (50 rows
// drawn, ordered and laid out, the scroll to the player started) and the first frame that shows
// it, on the offscreen software renderer at 540 x 960 and headless (everything but the pixels).
// Goal: under 5 ms. press_ms is the press alone; home_frame_ms a frame of the home tab, and
// next_frame_ms the table's second frame, for what drawing the screen costs by itself. Each
// iteration goes back to the home tab first, untimed, so every press rebuilds the table from a
// hidden panel.
//
//   build/release/leaderboard_bench [--png=TABLE.png] [--pyramid-png=OVERVIEW.png]
//
// The PNGs are the table after its scroll to the player, and the league overview over it.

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
#include "game/core/gameplay_screen_handler.h"
#include "game/core/locator.h"
#include "game/core/main_menu_screen_handler.h"
#include "game/core/main_menu_state.h"
#include "game/core/player_pref_manager.h"
#include "game/core/state_manager.h"
#include "game/screens/bottom_panel.h"
#include "game/screens/leaderboard_canvas.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace {

using Prefs = Brolt::PlayerPrefManager;

std::string tablePngPath;
std::string pyramidPngPath;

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
    options.presentation =
        state.range(0) != 0 ? App::PresentationMode::Offscreen : App::PresentationMode::Headless;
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
    std::vector<double> pressMilliseconds;
    std::vector<double> steadyMilliseconds;
    std::vector<double> homeMilliseconds;
    for (auto _ : state) {
        state.PauseTiming();
        bar->OnClick_HomeBtn();
        for (int frame = 0; frame < 30; ++frame) engine.RunFrame(kFrameSeconds);
        const auto home = std::chrono::steady_clock::now();
        engine.RunFrame(kFrameSeconds);
        homeMilliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - home)
                .count());
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        bar->OnClick_RankingBtn();
        const auto pressed = std::chrono::steady_clock::now();
        engine.RunFrame(kFrameSeconds);
        const auto end = std::chrono::steady_clock::now();
        milliseconds.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        pressMilliseconds.push_back(
            std::chrono::duration<double, std::milli>(pressed - start).count());
        state.PauseTiming();
        // The same frame again, the table already built: what drawing the screen costs alone.
        const auto again = std::chrono::steady_clock::now();
        engine.RunFrame(kFrameSeconds);
        steadyMilliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - again)
                .count());
        state.ResumeTiming();
    }
    state.counters["median_ms"] = Percentile(milliseconds, 0.5);
    state.counters["p99_ms"] = Percentile(milliseconds, 0.99);
    state.counters["press_ms"] = Percentile(pressMilliseconds, 0.5);
    state.counters["next_frame_ms"] = Percentile(steadyMilliseconds, 0.5);
    state.counters["home_frame_ms"] = Percentile(homeMilliseconds, 0.5);

    App::Presentation* presentation = app.GetPresentation();
    for (int frame = 0; frame < 150; ++frame) engine.RunFrame(kFrameSeconds);
    if (!tablePngPath.empty() && presentation != nullptr)
        presentation->SaveScreenshot(tablePngPath);
    Brolt::GameplayScreenHandler* gameplay = Brolt::Locator::gameplayScreenHandler.Get();
    Brolt::LeaderboardCanvas* board =
        gameplay != nullptr ? gameplay->leaderboardCanvas.Get() : nullptr;
    if (!pyramidPngPath.empty() && presentation != nullptr && board != nullptr) {
        board->OnClickInfoButton();
        for (int frame = 0; frame < 5; ++frame) engine.RunFrame(kFrameSeconds);
        presentation->SaveScreenshot(pyramidPngPath);
    }
    app.Shutdown();
}
BENCHMARK(BM_OpenRankingTab)
    ->ArgName("offscreen")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> arguments;
    for (int i = 0; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("--png=", 0) == 0) {
            tablePngPath = argument.substr(6);
        } else if (argument.rfind("--pyramid-png=", 0) == 0) {
            pyramidPngPath = argument.substr(14);
        } else {
            arguments.push_back(argv[i]);
        }
    }
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
