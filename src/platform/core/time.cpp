#include "platform/core/time.h"

#include <algorithm>

#include "platform/core/run_state.h"

namespace Platform {
namespace {

constexpr float kDefaultFixedDeltaSeconds = 0.02f;
constexpr float kDefaultMaximumDeltaSeconds = 1.0f / 3.0f;
// Weight of the newest frame in the smoothed frame time.
constexpr float kSmoothingWeight = 0.2f;

struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float smoothDeltaTime = 0.0f;
    double gameTime = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    // Game time that fixed steps have accounted for.
    double fixedStepsCovered = 0.0;
    float timeScale = 1.0f;
    float fixedDeltaTime = kDefaultFixedDeltaSeconds;
    float maximumDeltaTime = kDefaultMaximumDeltaSeconds;
    int64_t frameCount = 0;
    int targetFrameRate = -1;
    bool isInFixedStep = false;
    bool hasSmoothedValue = false;
};

TimeState state;
const RunState::Entry timeRunState("Time", &Time::Reset);

}  // namespace

float Time::DeltaTime() { return state.isInFixedStep ? state.fixedDeltaTime : state.deltaTime; }

float Time::UnscaledDeltaTime() {
    if (state.isInFixedStep && state.timeScale > 0.0f) {
        return state.fixedDeltaTime / state.timeScale;
    }
    return state.unscaledDeltaTime;
}

float Time::SmoothDeltaTime() { return state.smoothDeltaTime; }

double Time::GameTime() { return state.isInFixedStep ? state.fixedTime : state.gameTime; }

double Time::UnscaledTime() { return state.unscaledTime; }

double Time::FixedTime() { return state.fixedTime; }

float Time::TimeScale() { return state.timeScale; }

void Time::SetTimeScale(float scale) {
    if (scale < 0.0f) return;
    state.timeScale = scale;
}

float Time::FixedDeltaTime() { return state.fixedDeltaTime; }

void Time::SetFixedDeltaTime(float seconds) { state.fixedDeltaTime = std::max(0.0f, seconds); }

float Time::MaximumDeltaTime() { return state.maximumDeltaTime; }

void Time::SetMaximumDeltaTime(float seconds) { state.maximumDeltaTime = std::max(0.0f, seconds); }

int64_t Time::FrameCount() { return state.frameCount; }

int Time::TargetFrameRate() { return state.targetFrameRate; }

void Time::SetTargetFrameRate(int framesPerSecond) { state.targetFrameRate = framesPerSecond; }

bool Time::IsInFixedStep() { return state.isInFixedStep; }

void Time::Reset() { state = TimeState{}; }

void Time::BeginFrame(float unscaledSeconds) {
    state.frameCount += 1;
    state.unscaledDeltaTime = std::max(0.0f, unscaledSeconds);
    state.unscaledTime += state.unscaledDeltaTime;
    // A long frame does not push game time (and the physics backlog) past the maximum.
    float scaled = state.unscaledDeltaTime * state.timeScale;
    float limit = std::max(state.maximumDeltaTime, state.fixedDeltaTime);
    state.deltaTime = std::min(scaled, limit);
    state.gameTime += state.deltaTime;
    if (!state.hasSmoothedValue) {
        state.smoothDeltaTime = state.deltaTime;
        state.hasSmoothedValue = true;
    } else {
        state.smoothDeltaTime += kSmoothingWeight * (state.deltaTime - state.smoothDeltaTime);
    }
}

bool Time::BeginFixedStepIfDue() {
    if (state.fixedDeltaTime <= 0.0f) {
        // Stopped physics is stopped, not postponed: no backlog of steps to run all at once when
        // it starts again (TimeTest.StoppedFixedStepLeavesNoBacklogOfSteps).
        state.fixedStepsCovered = state.gameTime;
        return false;
    }
    // A small tolerance keeps float sums such as 0.01 + 0.01 from missing a due step.
    constexpr double kTolerance = 1e-7;
    if (state.fixedStepsCovered + state.fixedDeltaTime > state.gameTime + kTolerance) return false;
    state.fixedStepsCovered += state.fixedDeltaTime;
    state.fixedTime = state.fixedStepsCovered;
    state.isInFixedStep = true;
    return true;
}

void Time::EndFixedStep() { state.isInFixedStep = false; }

}  // namespace Platform
