#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/routine.h"

namespace Platform {

class Behaviour;

/// Book-keeping of one started routine. Owned by the scheduler.
struct RoutineState {
    RoutineId id;
    Routine::Handle coroutine;
    Behaviour* owner = nullptr;
    WaitKind wait = WaitKind::NextFrame;
    /// Length of a timed wait; its end is fixed in the first frame pass after the suspend.
    double waitSeconds = 0.0;
    double resumeAt = 0.0;
    bool isCountStarted = false;
    std::function<bool()> condition;
    RoutineId other;
    int64_t suspendedFrame = 0;
    uint64_t suspendedPass = 0;
    bool isRunning = false;
    bool isFinished = false;
};

/// Runs every routine of the engine. Main thread only.
class RoutineScheduler {
public:
    ~RoutineScheduler();

    /// Runs `routine` at once up to its first wait. Returns a null id if the owner's object is
    /// not active (the routine is then dropped, as the engine does).
    RoutineId Start(Behaviour& owner, Routine routine);
    void Stop(RoutineId id);
    void StopAllOf(Behaviour& owner);
    bool IsRunning(RoutineId id) const;

    /// Resumes the waits due in the routine pass (after Update).
    void RunFramePass();
    void RunEndOfFramePass();
    void RunFixedUpdatePass();

    size_t LiveCount() const { return byId.size(); }

    /// Serial of the latest pass; a wait is due in a later pass only.
    static uint64_t PassSerial();

private:
    void RunPass(bool (RoutineScheduler::*isDue)(RoutineState&));
    bool IsDueInFramePass(RoutineState& state);
    bool IsDueAtEndOfFrame(RoutineState& state);
    bool IsDueAfterFixedUpdate(RoutineState& state);
    /// Tests a WaitUntil condition; one that throws ends its routine.
    bool IsConditionMet(RoutineState& state);
    void Resume(RoutineState& state);
    void Finish(RoutineState& state);
    void Compact();

    std::vector<std::unique_ptr<RoutineState>> states;
    std::unordered_map<uint64_t, RoutineState*> byId;
    uint64_t nextId = 1;
    bool needsCompaction = false;
};

}  // namespace Platform
