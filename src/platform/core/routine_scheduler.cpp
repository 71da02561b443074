#include "platform/core/routine_scheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace Platform {
namespace {

// Not run state: process-wide so that ids of a finished engine never match a later one's.
uint64_t passSerial = 1;

// Frame times are floats summed into doubles: ten 0.01 s frames come to a hair under 0.1 s, and a
// 0.1 s wait would end a frame late without some slack (RoutineTest.WaitForSecondsCountsGameTime).
// Far below any frame time, so no wait ends a frame early.
constexpr double kDueToleranceSeconds = 1e-5;

bool IsTimedWaitOver(RoutineState& state, double now) {
    // The count starts at the end of the frame the wait began in, which on the frame clocks is the
    // next frame's time, read here: the time that frame took (the next frame's delta) does not
    // count (RoutineTest.TimedWaitsStartCountingAtTheEndOfTheFrame).
    if (!state.isCountStarted) {
        state.resumeAt = now + state.waitSeconds;
        state.isCountStarted = true;
    }
    return now + kDueToleranceSeconds >= state.resumeAt;
}

}  // namespace

uint64_t RoutineScheduler::PassSerial() { return passSerial; }

RoutineScheduler::~RoutineScheduler() {
    for (auto& state : states) {
        if (!state->isFinished && state->coroutine) state->coroutine.destroy();
    }
}

RoutineId RoutineScheduler::Start(Behaviour& owner, Routine routine) {
    auto state = std::make_unique<RoutineState>();
    state->id = RoutineId{nextId++};
    state->coroutine = routine.Release();
    state->owner = &owner;
    state->coroutine.promise().state = state.get();
    RoutineState& reference = *state;
    owner.routines.push_back(&reference);
    byId[reference.id.value] = &reference;
    states.push_back(std::move(state));
    RoutineId id = reference.id;
    Resume(reference);
    return id;
}

void RoutineScheduler::Stop(RoutineId id) {
    auto found = byId.find(id.value);
    if (found != byId.end()) Finish(*found->second);
}

void RoutineScheduler::StopAllOf(Behaviour& owner) {
    // Finish edits the owner's list; work on a copy.
    std::vector<RoutineState*> owned = owner.routines;
    for (RoutineState* state : owned) Finish(*state);
}

bool RoutineScheduler::IsRunning(RoutineId id) const { return byId.contains(id.value); }

void RoutineScheduler::Resume(RoutineState& state) {
    state.isRunning = true;
    state.coroutine.resume();
    state.isRunning = false;
    if (state.isFinished || state.coroutine.done()) {
        state.isFinished = false;  // let Finish do the whole teardown now that it is safe
        Finish(state);
    }
}

void RoutineScheduler::Finish(RoutineState& state) {
    if (state.isFinished) return;
    state.isFinished = true;
    // A routine that switches its own object off is still on the stack: it is torn down when
    // it next suspends (Resume sees the mark).
    if (state.isRunning) return;
    byId.erase(state.id.value);
    if (state.owner != nullptr) std::erase(state.owner->routines, &state);
    state.owner = nullptr;
    if (state.coroutine) {
        Routine::Handle coroutine = state.coroutine;
        state.coroutine = {};
        coroutine.destroy();
    }
    needsCompaction = true;
}

bool RoutineScheduler::IsDueInFramePass(RoutineState& state) {
    if (state.suspendedFrame >= Time::FrameCount()) return false;
    switch (state.wait) {
        case WaitKind::NextFrame: return true;
        case WaitKind::GameSeconds:
            return IsTimedWaitOver(state, Time::GameTime());
        case WaitKind::RealSeconds:
            return IsTimedWaitOver(state, Time::UnscaledTime());
        case WaitKind::Until: return IsConditionMet(state);
        case WaitKind::OtherRoutine: return !IsRunning(state.other);
        case WaitKind::EndOfFrame:
        case WaitKind::FixedUpdate: return false;
    }
    return false;
}

bool RoutineScheduler::IsConditionMet(RoutineState& state) {
    if (!state.condition) return true;
    // The condition may read the routine's own locals, so the routine counts as running while it
    // is tested: if the test ends the routine (switches its object off), the frame is freed only
    // after the test has returned (RoutineTest.ConditionThatSwitchesItsOwnerOff...).
    bool isMet = false;
    state.isRunning = true;
    try {
        isMet = state.condition();
    } catch (const std::exception& error) {
        LOG_ERROR("engine",
                  std::string("routine ended by an exception in its wait: ") + error.what());
        state.isFinished = true;
    } catch (...) {
        LOG_ERROR("engine", "routine ended by an unknown exception in its wait");
        state.isFinished = true;
    }
    state.isRunning = false;
    if (state.isFinished) {
        state.isFinished = false;  // let Finish do the whole teardown now that it is safe
        Finish(state);
        return false;
    }
    return isMet;
}

bool RoutineScheduler::IsDueAtEndOfFrame(RoutineState& state) {
    return state.wait == WaitKind::EndOfFrame && state.suspendedPass < passSerial;
}

bool RoutineScheduler::IsDueAfterFixedUpdate(RoutineState& state) {
    return state.wait == WaitKind::FixedUpdate && state.suspendedPass < passSerial;
}

void RoutineScheduler::RunPass(bool (RoutineScheduler::*isDue)(RoutineState&)) {
    ++passSerial;
    // Routines started during the pass have already run to their first wait.
    size_t end = states.size();
    for (size_t i = 0; i < end; ++i) {
        RoutineState& state = *states[i];
        if (state.isFinished || state.isRunning) continue;
        if ((this->*isDue)(state)) Resume(state);
    }
    if (needsCompaction) Compact();
}

void RoutineScheduler::RunFramePass() { RunPass(&RoutineScheduler::IsDueInFramePass); }

void RoutineScheduler::RunEndOfFramePass() { RunPass(&RoutineScheduler::IsDueAtEndOfFrame); }

void RoutineScheduler::RunFixedUpdatePass() { RunPass(&RoutineScheduler::IsDueAfterFixedUpdate); }

void RoutineScheduler::Compact() {
    std::erase_if(states, [](const std::unique_ptr<RoutineState>& state) {
        return state->isFinished && !state->coroutine;
    });
    needsCompaction = false;
}

}  // namespace Platform
