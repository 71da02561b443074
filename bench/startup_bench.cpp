// Start-up in a window: process start to the first drawn frame of the splash scene, and to the
// first frame of the game scene, measured over fresh processes of this program.
//
//   xvfb-run -a build/release/startup_bench [RUNS]
//
// Each run boots the game as `brolt` does, in a window, on a data dir where the first-launch
// consent is already answered (a second launch), and runs paced frames until the game scene
// has drawn a frame. The splash holds at least 1.25 s of logo and 2 s after it, so the scene
// change is reported as its delay after that minimum.
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench_stats.h"
#include "app/game_app.h"
#include "framework/services/prefs.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/render/frame_pacer.h"
#include "platform/render/sdl/sdl_window.h"

namespace {

constexpr double kSplashMinimumSeconds = 1.25 + 2.0;

// Seconds since this process was started by the kernel (clock ticks of /proc, 10 ms steps).
double SecondsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    // The start time is field 22; the text after the command begins at field 3.
    for (int index = 3; index <= 22; ++index) fields >> field;
    const double startSeconds = std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 -
           startSeconds;
}

std::string ActiveSceneName() {
    const Platform::Scene* scene = Platform::Engine::Current().Scenes().ActiveScene();
    return scene != nullptr ? scene->Name() : std::string();
}

App::GameAppOptions WindowOptions(const std::string& dataDir) {
    App::GameAppOptions options;
    options.dataDir = dataDir;
    options.presentation = App::PresentationMode::Window;
    options.firstScene = "SplashScreen";
    return options;
}

// One run in this process; prints "splash_ms game_ms" on stdout.
int MeasureOnce(const std::string& dataDir) {
    const double atMain = SecondsSinceProcessStart();
    App::GameApp app(WindowOptions(dataDir));
    if (!app.Boot()) return 1;
    const double booted = SecondsSinceProcessStart();
    Platform::FramePacer pacer;
    double firstSplash = -1.0;
    double firstGame = -1.0;
    for (int frame = 0; frame < 2000 && firstGame < 0.0; ++frame) {
        pacer.RunFrame();
        const std::string scene = ActiveSceneName();
        if (firstSplash < 0.0 && scene == "SplashScreen") firstSplash = SecondsSinceProcessStart();
        if (scene == "GameScene") firstGame = SecondsSinceProcessStart();
    }
    app.Shutdown();
    std::printf("%.1f %.1f %.1f %.1f\n", atMain * 1000.0, booted * 1000.0, firstSplash * 1000.0,
                firstGame * 1000.0);
    return firstGame < 0.0 ? 1 : 0;
}

// Answers the first-launch consent in the data dir, as a player's first launch leaves it.
void SettleConsent(const std::string& dataDir) {
    App::GameAppOptions options;
    options.dataDir = dataDir;
    App::GameApp app(options);
    if (!app.Boot()) return;
    Ondel::Prefs::SetIsATTDetermined(true);
    Ondel::Prefs::SetIsConsentAllowed(true);
    app.Shutdown();
}

}  // namespace

int main(int argc, char** argv) {
    Platform::Log::SetStderrEnabled(false);
    if (argc == 3 && std::string(argv[1]) == "--once") return MeasureOnce(argv[2]);
    if (!Platform::SdlWindow::HasDisplay()) {
        std::fprintf(stderr, "startup_bench: needs a display (run it under xvfb-run -a)\n");
        return 2;
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    char dirTemplate[] = "/tmp/brolt-startup-XXXXXX";
    const std::string dataDir = mkdtemp(dirTemplate);
    SettleConsent(dataDir);

    std::vector<double> atMain, boot, splash, game;
    for (int run = 0; run < runs; ++run) {
        const std::string command =
            std::string("'") + argv[0] + "' --once '" + dataDir + "'";
        FILE* child = popen(command.c_str(), "r");
        double main = 0, booted = 0, first = 0, scene = 0;
        const bool isRead = child != nullptr && std::fscanf(child, "%lf %lf %lf %lf", &main, &booted,
                                                            &first, &scene) == 4;
        if (child != nullptr) pclose(child);
        if (!isRead) {
            std::fprintf(stderr, "startup_bench: run %d failed\n", run + 1);
            return 1;
        }
        atMain.push_back(main);
        boot.push_back(booted);
        splash.push_back(first);
        game.push_back(scene - first - kSplashMinimumSeconds * 1000.0);
    }
    std::printf("runs: %d (median)\n", runs);
    std::printf("process start -> main:                      %6.1f ms\n", Bench::Median(atMain));
    std::printf("process start -> booted (window, store, scenes): %6.1f ms\n", Bench::Median(boot));
    std::printf("process start -> first splash frame:         %6.1f ms  (goal < 300)\n",
                Bench::Median(splash));
    std::printf("game scene's first frame after the minimum:  %6.1f ms  (goal < 500)\n",
                Bench::Median(game));
    std::system(("rm -rf '" + dataDir + "'").c_str());
    return 0;
}
