#include "game/core/time_handler.h"

#include "platform/core/time.h"

namespace Brolt {
namespace {

constexpr float kBasePhysicsStepSeconds = 0.02f;
constexpr float kSlowMotionScale = 0.5f;

void SetTimeScale(float scale) {
    Platform::Time::SetTimeScale(scale);
    Platform::Time::SetFixedDeltaTime(kBasePhysicsStepSeconds * scale);
}

}  // namespace

void TimeHandler::SlowDownTime() { SetTimeScale(kSlowMotionScale); }

void TimeHandler::ResetTime() { SetTimeScale(1.0f); }

void TimeHandler::PauseTime() { SetTimeScale(0.0f); }

}  // namespace Brolt
