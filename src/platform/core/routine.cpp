#include "platform/core/routine.h"

#include <cassert>
#include <exception>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/time.h"

namespace Platform {

void Routine::promise_type::unhandled_exception() {
    // No exception crosses the frame loop: the routine ends and the error is logged.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& error) {
        LOG_ERROR("engine", std::string("routine ended by an exception: ") + error.what());
    } catch (...) {
        LOG_ERROR("engine", "routine ended by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = other.handle;
        other.handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

Routine::Handle Routine::Release() {
    Handle released = handle;
    handle = {};
    return released;
}

void RoutineWait::Suspend(Routine::Handle coroutine, WaitKind kind, double seconds,
                          std::function<bool()> condition, RoutineId other) const {
    RoutineState* state = coroutine.promise().state;
    assert(state != nullptr && "co_await of a wait outside a started routine");
    state->wait = kind;
    state->condition = std::move(condition);
    state->other = other;
    state->suspendedFrame = Time::FrameCount();
    state->suspendedPass = RoutineScheduler::PassSerial();
    // The end of a timed wait is fixed in the next frame pass, on that frame's clock.
    state->waitSeconds = seconds;
    state->isCountStarted = false;
}

bool WaitForRoutine::await_ready() const noexcept {
    return other.IsNull() || !Engine::IsBooted() || !Engine::Current().Routines().IsRunning(other);
}

}  // namespace Platform
