/*
 * Paces engine frames against a schedule of slot times: each frame waits for its slot, measures
 * the real time since the previous start, then runs the event hook, the engine and the observer in
 * that order. The previous start and the next slot carry over between calls, and a negative
 * previous start marks that no frame has run yet.
 */
#include "platform/render/frame_pacer.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"

namespace Platform {
namespace {

constexpr int kFallbackFramesPerSecond = 60;

}  // namespace

FramePacer::TimeSource FramePacer::SteadyTime() {
    using Clock = std::chrono::steady_clock;
    TimeSource source;
    source.now = [] {
        return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
    };
    source.sleepUntil = [](double seconds) {
        auto target = Clock::time_point(
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)));
        std::this_thread::sleep_until(target);
    };
    return source;
}

FramePacer::FramePacer(std::function<void()> beforeFrame, TimeSource timeSource)
    : beforeEachFrame(std::move(beforeFrame)), time(std::move(timeSource)) {}

void FramePacer::Run() {
    while (!Application::IsQuitRequested()) RunFrame();
}

float FramePacer::RunFrame() {
    int target = Time::TargetFrameRate();
    int rate = target > 0 ? target : kFallbackFramesPerSecond;
    if (frameRateCap > 0) rate = std::min(rate, frameRateCap);
    double frameLength = 1.0 / rate;
    if (previousFrameStart < 0.0) {
        // The first frame runs at once and counts as one whole frame.
        previousFrameStart = time.now() - frameLength;
        nextFrameStart = previousFrameStart;
    }
    // The slot moves on from the last slot, not from the moment the last frame woke, so small
    // oversleeps do not add up: waking 2 ms late leaves the next slot where it was.
    nextFrameStart += frameLength;
    double now = time.now();
    if (now < nextFrameStart) {
        time.sleepUntil(nextFrameStart);
        now = time.now();
    } else if (now - nextFrameStart > frameLength) {
        // Far behind (a stall): start a new schedule instead of rushing frames to catch up.
        nextFrameStart = now;
    }
    float elapsed = static_cast<float>(now - previousFrameStart);
    // Stored before the clamp below, so time cut off by it is dropped: after a 3 s stall the
    // engine gets 0.1 s once, and the next frame is measured from here.
    previousFrameStart = now;
    elapsed = std::clamp(elapsed, 0.0f, kLongestFrameSeconds);
    if (beforeEachFrame) beforeEachFrame();
    Engine::Current().RunFrame(elapsed);
    if (frameObserver) frameObserver(now, time.now() - now);
    return elapsed;
}

}  // namespace Platform
