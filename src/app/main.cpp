#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_app.h"
#include "app/paced_loop.h"
#include "app/prefs_command.h"
#include "platform/core/headless_driver.h"
#include "platform/core/log.h"

namespace {

int RunHeadless(const App::CommandLine& line) {
    App::GameApp app({line.dataDir, line.seed, line.isOffline, line.configFile});
    if (!app.Boot()) return 1;
    Platform::HeadlessDriver driver;
    if (line.seconds) {
        driver.RunSeconds(*line.seconds);
    } else {
        driver.RunFrames(line.frames.value_or(1));
    }
    app.Shutdown();
    return 0;
}

int RunPaced(const App::CommandLine& line) {
    App::GameApp app({line.dataDir, line.seed, line.isOffline, line.configFile});
    if (!app.Boot()) return 1;
    App::RunPacedUntilInterrupted();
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
            return App::RunPrefsCommand(line.subcommandArgs, line.dataDir, std::cout, std::cerr);
        case App::RunMode::Headless:
            return RunHeadless(line);
        case App::RunMode::Window:
            return RunPaced(line);
    }
    return 2;
}
