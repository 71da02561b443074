#include "platform/core/headless_driver.h"

#include "platform/core/engine.h"
#include "platform/core/time.h"

namespace Platform {
namespace {

constexpr float kFallbackFrameSeconds = 1.0f / 60.0f;
// Real time is a sum of float frame times; without slack 1 s of 0.01 s frames would take 101
// (EngineFrameTest.HeadlessDriverRunsWholeFramesOfItsFrameTime).
constexpr double kEndToleranceSeconds = 1e-5;

}  // namespace

float HeadlessDriver::FrameSeconds() const {
    if (fixedFrameSeconds > 0.0f) return fixedFrameSeconds;
    int target = Time::TargetFrameRate();
    return target > 0 ? 1.0f / static_cast<float>(target) : kFallbackFrameSeconds;
}

void HeadlessDriver::StepFrame() { Engine::Current().RunFrame(FrameSeconds()); }

void HeadlessDriver::RunFrames(int64_t frameCount) {
    for (int64_t i = 0; i < frameCount; ++i) StepFrame();
}

void HeadlessDriver::RunSeconds(double seconds) {
    double end = Time::UnscaledTime() + seconds;
    while (Time::UnscaledTime() + kEndToleranceSeconds < end) StepFrame();
}

bool HeadlessDriver::RunUntil(const std::function<bool()>& isDone, int64_t maxFrames) {
    for (int64_t i = 0; i < maxFrames; ++i) {
        if (isDone()) return true;
        StepFrame();
    }
    return isDone();
}

}  // namespace Platform
