// Headless start: what `brolt --headless --frames 1` pays, in fresh processes of this program
// (the same libraries as `brolt`), split into its phases; and what the sound bank costs when it
// is synthesised at once instead of clip by clip on first play.
//
//   build/release/headless_start_bench [RUNS]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_stats.h"
#include "app/game_app.h"
#include "app/sounds/sound_bank.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/headless_driver.h"
#include "platform/core/log.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// One headless run as `brolt --headless --frames 1` makes it; prints "boot frame shutdown
// clips" (ms, ms, ms, clips synthesised).
int MeasureOnce(const std::string& dataDir) {
    App::GameAppOptions options;
    options.dataDir = dataDir;
    options.presentation = App::PresentationMode::Headless;
    options.seed = 1;
    auto start = Clock::now();
    App::GameApp app(options);
    if (!app.Boot()) return 1;
    const double boot = MillisSince(start);
    start = Clock::now();
    Platform::HeadlessDriver(App::kFixedFrameSeconds).RunFrames(1);
    const double frame = MillisSince(start);
    start = Clock::now();
    app.Shutdown();
    const double shutdown = MillisSince(start);
    int synthesised = 0;
    for (const auto& clip : App::SoundBank::Shared().Clips()) synthesised += clip->IsReady();
    std::printf("%.2f %.2f %.2f %d\n", boot, frame, shutdown, synthesised);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Platform::Log::SetStderrEnabled(false);
    if (argc == 3 && std::string(argv[1]) == "--once") return MeasureOnce(argv[2]);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    char dirTemplate[] = "/tmp/brolt-headless-start-XXXXXX";
    const std::string dataDir = mkdtemp(dirTemplate);
    const std::string command = std::string("'") + argv[0] + "' --once '" + dataDir + "'";

    std::vector<double> wall, boot, frame, shutdown;
    int synthesised = 0;
    // The first run makes the data dir's stores; a player's later starts find them.
    for (int run = -1; run < runs; ++run) {
        const auto start = Clock::now();
        FILE* child = popen(command.c_str(), "r");
        double booted = 0, framed = 0, down = 0;
        int clips = 0;
        const bool isRead = child != nullptr && std::fscanf(child, "%lf %lf %lf %d", &booted,
                                                            &framed, &down, &clips) == 4;
        const bool isClean = child != nullptr && pclose(child) == 0;
        if (!isRead || !isClean) {
            std::fprintf(stderr, "headless_start_bench: run %d failed\n", run + 1);
            return 1;
        }
        if (run < 0) continue;
        wall.push_back(MillisSince(start));
        boot.push_back(booted);
        frame.push_back(framed);
        shutdown.push_back(down);
        synthesised = std::max(synthesised, clips);
    }

    const auto start = Clock::now();
    const App::SoundBank eager = App::SoundBank::BuildNow();
    const double eagerBank = MillisSince(start);

    std::printf("runs: %d (median)\n", runs);
    std::printf("whole process, start to exit:   %7.1f ms  (goal <= 50)\n", Bench::Median(wall));
    std::printf("  boot (stores, services, scene): %7.1f ms\n", Bench::Median(boot));
    std::printf("  first frame:                    %7.1f ms\n", Bench::Median(frame));
    std::printf("  shutdown:                       %7.1f ms\n", Bench::Median(shutdown));
    std::printf("  clips synthesised:              %7d of %zu\n", synthesised,
                eager.Clips().size());
    std::printf("the whole sound bank at once:    %7.1f ms  (what every boot used to pay)\n",
                eagerBank);
    std::system(("rm -rf '" + dataDir + "'").c_str());
    return 0;
}
