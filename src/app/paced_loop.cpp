#include "app/paced_loop.h"

#include <chrono>
#include <csignal>
#include <thread>

#include "platform/core/engine.h"
#include "platform/core/time.h"

namespace App {
namespace {

constexpr double kFallbackFramesPerSecond = 60.0;
// A frame after a stall (a debugger, a suspended terminal) counts as at most this long.
constexpr float kLongestFrameSeconds = 0.1f;

volatile std::sig_atomic_t isInterrupted = 0;

void OnInterrupt(int) { isInterrupted = 1; }

}  // namespace

void RunPacedUntilInterrupted() {
    using Clock = std::chrono::steady_clock;
    isInterrupted = 0;
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    Clock::time_point previous = Clock::now();
    while (!isInterrupted) {
        int target = Platform::Time::TargetFrameRate();
        double framesPerSecond = target > 0 ? target : kFallbackFramesPerSecond;
        auto frameLength = std::chrono::duration<double>(1.0 / framesPerSecond);
        std::this_thread::sleep_until(previous + std::chrono::duration_cast<Clock::duration>(frameLength));
        Clock::time_point now = Clock::now();
        float elapsed = std::chrono::duration<float>(now - previous).count();
        previous = now;
        Platform::Engine::Current().RunFrame(elapsed < kLongestFrameSeconds ? elapsed
                                                                            : kLongestFrameSeconds);
    }
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

}  // namespace App
