#include <cstdio>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/cloud/cloud_dev_server.h"
#include "app/command_line.h"
#include "app/game_app.h"
#include "app/prefs_command.h"
#include "app/presentation.h"
#include "app/scenes/game_scene_builder.h"
#include "app/scenes/splash_scene_builder.h"
#include "app/scenes/ad_demo_scene_builder.h"
#include "app/scenes/popup_demo_scene_builder.h"
#include "app/scenes/store_demo_scene_builder.h"
#include "app/scenes/ui_demo_scene_builder.h"
#include "app/sim/balance_simulator.h"
#include "app/sim/sim_options.h"
#include "app/trace/frame_tracer.h"
#include "platform/core/file_text.h"
#include "platform/core/headless_driver.h"
#include "platform/core/log.h"
#include "platform/render/sdl/sdl_window.h"

namespace {

constexpr const char* kNoDisplayText =
    "brolt: no display found (DISPLAY and WAYLAND_DISPLAY name none that can be reached), so a\n"
    "window would not be seen. Instead:\n"
    "  brolt --headless --seconds 60 [--autoplay]     play without a window\n"
    "  brolt --screenshot FILE.png --frames N         save a picture of frame N\n"
    "  xvfb-run brolt                                 a window on a virtual display\n";

// A file named on the command line that cannot be read is a mistake to say at once, not a
// warning in a log after the game has started on defaults.
bool AreNamedFilesReadable(const App::CommandLine& line) {
    const std::pair<const char*, const std::string*> named[] = {
        {"--config", &line.configFile}, {"--remote-config", &line.remoteConfigFile}};
    for (const auto& [option, path] : named) {
        if (path->empty()) continue;
        Platform::FileText file = Platform::ReadFileText(*path);
        if (!file.IsRead()) {
            std::fprintf(stderr, "brolt: cannot read the %s file '%s': %s\n", option, path->c_str(),
                         file.error.c_str());
            return false;
        }
    }
    return true;
}

App::GameAppOptions OptionsFor(const App::CommandLine& line, App::PresentationMode mode) {
    App::GameAppOptions options;
    options.dataDir = line.dataDir;
    options.seed = line.seed;
    options.isOffline = line.isOffline;
    options.isAutoplay = line.isAutoplay;
    options.isCheats = line.isCheats;
    options.language = line.language;
    options.configFile = line.configFile;
    options.remoteConfigFile = line.remoteConfigFile;
    options.presentation = mode;
    options.windowWidth = line.windowWidth;
    options.windowHeight = line.windowHeight;
    options.firstScene = line.demo == "ui"       ? App::kUiDemoSceneName
                         : line.demo == "popups" ? App::kPopupDemoSceneName
                         : line.demo == "ads"    ? App::kAdDemoSceneName
                         : line.demo == "store"  ? App::kStoreDemoSceneName
                                                 : App::kSplashSceneName;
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
    Platform::HeadlessDriver driver(App::kFixedFrameSeconds);
    if (line.seconds) {
        driver.RunSeconds(*line.seconds);
    } else {
        driver.RunFrames(*line.frames);
    }
    tracer.reset();
    app.Shutdown();
    return 0;
}

int RunScreenshot(const App::CommandLine& line) {
    App::GameApp app(OptionsFor(line, App::PresentationMode::Offscreen));
    if (!app.Boot()) return 1;
    Platform::HeadlessDriver(App::kFixedFrameSeconds).RunFrames(*line.frames);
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
    std::string fileError = App::RemoteConfigFileError(parsed.options.remoteConfigFile);
    if (!fileError.empty()) {
        std::fprintf(stderr, "brolt sim: %s\n", fileError.c_str());
        return 2;
    }
    // The game's own lines go to each run's log file and stdout carries the results; what
    // went wrong still reaches stderr, each line once (a bad record warns at every read, in
    // every run).
    Platform::Log::SetStderrEnabled(false);
    auto shown = std::make_shared<std::set<std::string>>();
    Platform::Log::AddSink([shown](const Platform::LogRecord& record) {
        if (record.level < Platform::LogLevel::Warning) return;
        std::string text = Platform::Log::FormatLine(record);
        if (shown->insert(text).second) std::fprintf(stderr, "%s\n", text.c_str());
    });
    return App::BalanceSimulator(parsed.options).Run(std::cout, std::cerr);
}

int RunWindow(const App::CommandLine& line) {
    if (!Platform::SdlWindow::HasDisplay()) {
        std::fputs(kNoDisplayText, stderr);
        return 1;
    }
    App::GameApp app(OptionsFor(line, App::PresentationMode::Window));
    if (!app.Boot()) return 1;
    app.GetPresentation()->RunWindowLoop(line.isFpsReported);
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
    bool usesNamedFiles = line.mode != App::RunMode::Help && line.mode != App::RunMode::Prefs &&
                          line.mode != App::RunMode::CloudDevServer;
    if (usesNamedFiles && !AreNamedFilesReadable(line)) return 2;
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
        case App::RunMode::CloudDevServer:
            return App::RunCloudDevServer(line.subcommandArgs, std::cout, std::cerr);
        case App::RunMode::Screenshot:
            return RunScreenshot(line);
        case App::RunMode::Window:
            return RunWindow(line);
    }
    return 2;
}
