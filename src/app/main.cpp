#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_app.h"
#include "app/prefs_command.h"
#include "app/scenes/game_scene_builder.h"
#include "app/scenes/ui_demo_scene_builder.h"
#include "app/sim/balance_simulator.h"
#include "app/sim/sim_options.h"
#include "app/trace/frame_tracer.h"
#include "platform/core/headless_driver.h"
#include "platform/core/log.h"

namespace {

// Screenshots advance at a phone-like 60 frames per second, so frame N shows N/60 s of play.
constexpr float kScreenshotFrameSeconds = 1.0f / 60.0f;

App::GameAppOptions OptionsFor(const App::CommandLine& line, App::PresentationMode mode) {
    App::GameAppOptions options;
    options.dataDir = line.dataDir;
    options.seed = line.seed;
    options.isOffline = line.isOffline;
    options.isAutoplay = line.isAutoplay;
    options.configFile = line.configFile;
    options.remoteConfigFile = line.remoteConfigFile;
    options.presentation = mode;
    options.windowWidth = line.windowWidth;
    options.windowHeight = line.windowHeight;
    options.firstScene = line.demo == "ui" ? App::kUiDemoSceneName : App::kGameSceneName;
    return options;
}

int RunHeadless(const App::CommandLine& line) {
    App::GameApp app(OptionsFor(line, App::PresentationMode::Headless));
    if (!app.Boot()) return 1;
    std::unique_ptr<App::FrameTracer> tracer;
    if (!line.traceFile.empty()) {
        tracer = std::make_unique<App::FrameTracer>(line.traceFile, line.traceEvery);
        if (!tracer->IsOpen()) {
            std::fprintf(stderr, "brolt: cannot write the trace file '%s'\n",
                         line.traceFile.c_str());
            tracer.reset();
            app.Shutdown();
            return 1;
        }
    }
    Platform::HeadlessDriver driver;
    if (line.seconds) {
        driver.RunSeconds(*line.seconds);
    } else {
        driver.RunFrames(line.frames.value_or(1));
    }
    tracer.reset();
    app.Shutdown();
    return 0;
}

int RunScreenshot(const App::CommandLine& line) {
    App::GameApp app(OptionsFor(line, App::PresentationMode::Offscreen));
    if (!app.Boot()) return 1;
    Platform::HeadlessDriver(kScreenshotFrameSeconds).RunFrames(*line.frames);
    bool isSaved = app.GetPresentation()->SaveScreenshot(line.screenshotFile);
    app.Shutdown();
    return isSaved ? 0 : 1;
}

int RunSim(const App::CommandLine& line) {
    App::SimParseResult parsed = App::ParseSimArguments(line.subcommandArgs);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "brolt sim: %s\nRun 'brolt --help' for the command line.\n",
                     parsed.error.c_str());
        return 2;
    }
    if (parsed.options.remoteConfigFile.empty()) {
        parsed.options.remoteConfigFile = line.remoteConfigFile;
    }
    // The game's own lines go to each run's log file; stdout carries the results.
    Platform::Log::SetStderrEnabled(false);
    return App::BalanceSimulator(parsed.options).Run(std::cout, std::cerr);
}

int RunWindow(const App::CommandLine& line) {
    App::GameApp app(OptionsFor(line, App::PresentationMode::Window));
    if (!app.Boot()) return 1;
    app.GetPresentation()->RunWindowLoop();
    app.Shutdown();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    App::ParseResult parsed = App::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "brolt: %s\nRun 'brolt --help' for the command line.\n",
                     parsed.error.c_str());
        return 2;
    }
    const App::CommandLine& line = parsed.commandLine;
    switch (line.mode) {
        case App::RunMode::Help:
            std::fputs(App::UsageText().c_str(), stdout);
            return 0;
        case App::RunMode::Prefs:
            // The command tells the user about the store itself, in its own words.
            Platform::Log::SetStderrEnabled(false);
            return App::RunPrefsCommand(line.subcommandArgs, line.dataDir, std::cout, std::cerr);
        case App::RunMode::Headless:
            return RunHeadless(line);
        case App::RunMode::Sim:
            return RunSim(line);
        case App::RunMode::Screenshot:
            return RunScreenshot(line);
        case App::RunMode::Window:
            return RunWindow(line);
    }
    return 2;
}
