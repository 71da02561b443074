/*
 * Runs the life of one tween: its delay, start, position, loops, direction and callbacks. Step
 * turns frame time into a target position and loop count, while Goto, Complete and Rewind compute
 * theirs from the request; these paths meet in GoTo, which stores the new state, has the derived
 * class apply it through ApplyTween and then fires the callbacks. GoTo returns true when the tween
 * must go, and the caller then despawns it. User callbacks can end the tween at any point, so
 * isActive is tested again after they run. The public controls refuse a tween nested in a
 * Sequence.
 */
#include "platform/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "platform/core/log.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween_system.h"

namespace Platform {
namespace {

// A step that ends this close to a cycle's end reaches it. Frame times are floats
// (0.01f is a hair below 0.01), so forty 0.01 s frames would otherwise miss a 0.4 s end and
// finish one frame late.
constexpr float kCycleEndToleranceSeconds = 1e-5f;

}  // namespace

Tween::Tween(TweenSystem& owner, bool sequence) : system(&owner), isSequence(sequence) {
    // A Sequence's ease shapes its whole timeline, so it starts out linear to leave the nested
    // tweens' timing as it was built.
    if (sequence) ease = Ease::Linear;
}

Tween::~Tween() = default;

float Tween::Duration(bool includeLoops) const {
    if (!includeLoops) return duration;
    if (loops == kInfiniteLoops) return std::numeric_limits<float>::infinity();
    return duration * static_cast<float>(loops);
}

// Counts the cycles before the one being shown. The end of a cycle is stored as that cycle already
// counted with position at duration, so one is taken off there to avoid counting it twice.
int Tween::CyclesBeforeCurrent() const {
    return position >= duration && completedLoops > 0 ? completedLoops - 1 : completedLoops;
}

float Tween::Elapsed(bool includeLoops) const {
    if (!includeLoops) return position;
    // With a duration of 2, three completed loops and position 2, two cycles come before the
    // current one, giving 2 * 2 + 2 = 6.
    return static_cast<float>(CyclesBeforeCurrent()) * duration + position;
}

float Tween::ElapsedPercentage(bool includeLoops) const {
    if (includeLoops) {
        float full = Duration(true);
        // Endless loops have no total to divide by, so they report 0, as does a total of zero.
        if (!(full > 0.0f) || std::isinf(full)) return 0.0f;
        return Elapsed(true) / full;
    }
    if (duration <= 0.0f) return isComplete ? 1.0f : 0.0f;
    return position / duration;
}

void Tween::SetLoops(int count) {
    SetLoops(count, loopType);
}

// A count of 0 becomes 1, and anything below kInfiniteLoops is raised to it. Ignored once the
// tween is inactive or its creation is locked.
void Tween::SetLoops(int count, LoopType type) {
    if (!isActive || isCreationLocked) return;
    if (count == 0) count = 1;
    if (count < kInfiniteLoops) count = kInfiniteLoops;
    loops = count;
    loopType = type;
}

void Tween::SetAutoKill(bool autoKill) {
    if (!isActive || isCreationLocked) return;
    isAutoKill = autoKill;
}

// Restarts the wait from zero. A negative delay becomes 0, which marks the delay as already
// complete so that Step skips it.
void Tween::SetDelay(float seconds) {
    if (!isActive || isCreationLocked) return;
    delay = std::max(0.0f, seconds);
    elapsedDelay = 0.0f;
    isDelayComplete = delay <= 0.0f;
}

void Tween::SetEase(Ease easeType, float overshootOrAmplitude, float easePeriod) {
    ease = easeType;
    overshoot = overshootOrAmplitude;
    period = easePeriod;
    // Drops a custom function set earlier, which would otherwise stay alongside the named ease.
    customEase = nullptr;
}

void Tween::SetEase(EaseFunction function) {
    customEase = std::move(function);
}

void Tween::SetId(int id) {
    intId = id;
}

void Tween::SetId(std::string id) {
    stringId = std::move(id);
}

void Tween::SetTarget(TweenTarget newTarget) {
    target = newTarget;
}

void Tween::SetRecyclable(bool recyclable) {
    isRecyclable = recyclable;
}

void Tween::SetUpdate(bool independentUpdate) {
    isIndependentUpdate = independentUpdate;
}

void Tween::SetTimeScale(float scale) {
    timeScale = scale;
}

bool Tween::HasAnyCallback() const {
    return onStart || onPlay || onPause || onRewind || onUpdate || onStepComplete || onComplete ||
           onKill;
}

// Runs one callback and keeps its exceptions from reaching the update loop; they are logged
// instead. Nothing fires once the target is gone, and that includes onKill.
void Tween::Fire(const TweenCallback& callback) {
    if (!callback || IsTargetGone()) return;
    // A copy: the callback may replace itself on this tween while it runs.
    TweenCallback running = callback;
    try {
        running();
    } catch (const std::exception& error) {
        LOG_ERROR("tween", std::string("a tween callback threw: ") + error.what());
    } catch (...) {
        LOG_ERROR("tween", "a tween callback threw");
    }
}

void Tween::FireKillCallbacks() {
    Fire(onKill);
}

// Takes the total time waited, not the frame's time, and returns what is left over for playing.
// With a delay of 1, a total of 1.25 returns 0.25, while a total of exactly 1 returns 0 and the
// tween waits for the next step.
float Tween::UpdateDelay(float elapsed) {
    // Reaching the delay exactly still waits; the step that passes it carries the rest.
    if (elapsed > delay) {
        elapsedDelay = delay;
        isDelayComplete = true;
        return elapsed - delay;
    }
    elapsedDelay = elapsed;
    return 0.0f;
}

// Returns true at once when startup is already done, so callers can use it freely as a guard. A
// gone target, a failed Startup and an exception all give false, on which callers let the tween
// go.
bool Tween::RunStartup() {
    if (isStartupDone) return true;
    if (IsTargetGone()) return false;
    try {
        return Startup();
    } catch (const std::exception& error) {
        LOG_ERROR("tween", std::string("a tween could not start: ") + error.what());
    } catch (...) {
        LOG_ERROR("tween", "a tween could not start");
    }
    return false;
}

// True means the tween has a parent and the caller must return without changing it.
bool Tween::RefuseNested(const char* operation) const {
    if (parent == nullptr) return false;
    LOG_ERROR("tween", std::string(operation) +
                           " refused: the tween is nested in a Sequence; control the Sequence");
    return true;
}

// Advances the tween by one frame's time. It only works out where to go; GoTo makes the change.
void Tween::Step(float seconds) {
    if (!isDelayComplete) {
        seconds = UpdateDelay(elapsedDelay + seconds);
        if (seconds <= 0.0f) return;
        // A first start fires OnPlay itself, after OnStart.
        if (hasPlayedOnce) Fire(onPlay);
        if (!isActive) return;
    }
    if (!RunStartup()) {
        system->Despawn(*this);
        return;
    }
    float toPosition = position;
    int toLoops = completedLoops;
    if (duration <= 0.0f) {
        toPosition = 0.0f;
        // Backwards, a zero-length tween is simply rewound (else it would never stop).
        if (isBackwards) {
            // With no loops done and position 0, GoTo sees the tween as rewound and stops it.
            toLoops = 0;
        } else {
            // A finite zero-length tween does all its loops in one step; an endless one does one
            // loop per step, as there is no time to divide.
            toLoops = loops == kInfiniteLoops ? completedLoops + 1 : loops;
        }
    } else if (isBackwards) {
        // The end of a cycle is stored as (cycles done, duration); count it in its own cycle.
        if (toPosition >= duration && toLoops > 0) {
            toLoops -= 1;
            toPosition = duration;
        }
        // Half the duration caps the tolerance for very short tweens. Otherwise duration minus
        // tolerance could fall to zero or below, and the forward loop of an endless tween would
        // never end.
        const float tolerance = std::min(kCycleEndToleranceSeconds, 0.5f * duration);
        toPosition -= seconds;
        // Steps back over as many cycles as the time covers. With a duration of 2, going back 0.5
        // from position 0.1 with two loops done gives -0.4, then position 1.6 with one loop done.
        while (toPosition < -tolerance && toLoops > 0) {
            toPosition += duration;
            toLoops -= 1;
        }
        if (toPosition < tolerance) toPosition = 0.0f;
    } else {
        // The end of a cycle is the start of the next one.
        if (toPosition >= duration && toLoops > 0) toPosition = 0.0f;
        const float tolerance = std::min(kCycleEndToleranceSeconds, 0.5f * duration);
        toPosition += seconds;
        while (toPosition >= duration - tolerance && (loops == kInfiniteLoops || toLoops < loops)) {
            // The tolerance can end a cycle slightly early, which makes the difference negative,
            // so it is held at 0.
            toPosition = std::max(0.0f, toPosition - duration);
            toLoops += 1;
        }
        if (loops != kInfiniteLoops && toLoops >= loops) {
            // Time beyond the last loop is dropped, and the tween rests exactly on its end.
            toLoops = loops;
            toPosition = duration;
        }
    }
    if (GoTo(toPosition, toLoops, TweenUpdateMode::Update)) system->Despawn(*this);
}

// Moves the tween to a position and loop count and fires what that causes. In Goto mode onStart,
// the first onPlay and onStepComplete are left out, while onUpdate, onRewind, onComplete and
// onPause do not depend on the mode.
bool Tween::GoTo(float toPosition, int toCompletedLoops, TweenUpdateMode mode) {
    if (IsTargetGone()) {
        LOG_DEBUG("tween", "tween killed: its target is gone");
        return true;
    }
    if (!RunStartup()) return true;
    if (!hasPlayedOnce && mode == TweenUpdateMode::Update) {
        hasPlayedOnce = true;
        Fire(onStart);
        if (!isActive) return true;
        Fire(onPlay);
        if (!isActive) return true;
    }

    // The old state is kept before anything is overwritten, because the callbacks below depend on
    // what changed, and ApplyTween needs the previous position and loops.
    const float prevPosition = position;
    const int prevLoops = completedLoops;
    const bool wasRewound = position <= 0.0f && prevLoops <= 0;
    const bool wasComplete = isComplete;
    completedLoops = toCompletedLoops;
    if (loops != kInfiniteLoops) isComplete = completedLoops == loops;

    int newSteps = 0;
    if (mode == TweenUpdateMode::Update) {
        if (isBackwards) {
            newSteps = completedLoops < prevLoops ? prevLoops - completedLoops
                                                  : (toPosition <= 0.0f && !wasRewound ? 1 : 0);
            // Leaving the end backwards finishes no cycle.
            if (wasComplete) newSteps -= 1;
        } else if (completedLoops > prevLoops) {
            newSteps = completedLoops - prevLoops;
        }
    }

    // Position 0 after a finished cycle shows the end of that cycle.
    position = toPosition;
    if (position > duration) {
        position = duration;
    } else if (position <= 0.0f) {
        // With two loops done, a requested position of 0 is stored as duration, the end of the
        // second cycle. Step turns it back into the start of the next cycle when playing forward.
        position = completedLoops > 0 || isComplete ? duration : 0.0f;
    }

    const bool wasPlaying = isPlaying;
    if (isPlaying) {
        // Playing stops by itself at the start when going backwards and at completion when going
        // forward.
        isPlaying = isBackwards ? !(completedLoops == 0 && position <= 0.0f) : !isComplete;
    }
    const bool hasLoops = loops == kInfiniteLoops || loops > 1;
    // In Yoyo every second cycle runs mirrored. Midway with one loop done the second cycle is
    // playing, so it is inverted; at a cycle's end that cycle is already counted, so the parity
    // test flips and two loops done is still the second cycle.
    const bool useInverse =
        hasLoops && loopType == LoopType::Yoyo &&
        (position < duration ? completedLoops % 2 != 0 : completedLoops % 2 == 0);
    if (ApplyTween(prevPosition, prevLoops, useInverse, mode)) return true;
    if (!isActive) return true;

    Fire(onUpdate);
    if (isActive && position <= 0.0f && completedLoops <= 0 && !wasRewound) Fire(onRewind);
    // One step can finish several cycles, and onStepComplete fires for each until a callback ends
    // the tween.
    for (int i = 0; i < newSteps && isActive; ++i) Fire(onStepComplete);
    if (isActive && isComplete && !wasComplete) Fire(onComplete);
    // Reports a tween that stopped by itself, except one that is complete and about to be killed.
    if (isActive && !isPlaying && wasPlaying && (!isComplete || !isAutoKill)) Fire(onPause);
    if (!isActive) return true;
    return isAutoKill && isComplete;
}

bool Tween::GotoTime(float seconds, bool andPlay, TweenUpdateMode mode) {
    const bool wasPlaying = isPlaying;
    // Set before GoTo, so when not playing on, GoTo sees no change in isPlaying and onPause is
    // fired once, below.
    isPlaying = andPlay;
    isDelayComplete = true;
    elapsedDelay = delay;
    int toLoops = 1;
    float toPosition = 0.0f;
    if (duration > 0.0f) {
        // With a duration of 2 and three loops, 5 seconds gives two loops done and position 1,
        // while 6 seconds or more gives the final end. Loops are included in the time; the delay
        // is skipped.
        toLoops = static_cast<int>(std::floor(seconds / duration));
        toPosition = std::fmod(seconds, duration);
    }
    if (loops != kInfiniteLoops && toLoops >= loops) {
        toLoops = loops;
        toPosition = duration;
    } else if (toPosition >= duration) {
        toPosition = 0.0f;
    }
    bool mustKill = GoTo(toPosition, toLoops, mode);
    if (!andPlay && wasPlaying && !mustKill) Fire(onPause);
    return mustKill;
}

// Returns false without moving when the tween loops forever, since it has no end, or is already
// complete.
bool Tween::CompleteNow(TweenUpdateMode mode) {
    if (loops == kInfiniteLoops || isComplete) return false;
    bool mustKill = GoTo(duration, loops, mode);
    // Needed for a tween running backwards, which GoTo leaves playing when it is placed at the
    // end.
    isPlaying = false;
    if (mustKill || isAutoKill) system->Despawn(*this);
    return true;
}

void Tween::RewindNow(bool includeDelay) {
    const bool wasPlaying = isPlaying;
    // Cleared before GoTo so that onPause is fired from here, and only if the tween had been
    // playing.
    isPlaying = false;
    bool rewound = false;
    if (delay > 0.0f) {
        if (includeDelay) {
            rewound = elapsedDelay > 0.0f;
            elapsedDelay = 0.0f;
            isDelayComplete = false;
        } else {
            rewound = elapsedDelay < delay;
            elapsedDelay = delay;
            isDelayComplete = true;
        }
    }
    // A tween that has not started yet also goes through GoTo, which runs its startup.
    if (position > 0.0f || completedLoops > 0 || !isStartupDone) {
        if (GoTo(0.0f, 0, TweenUpdateMode::Goto)) {
            system->Despawn(*this);
            return;
        }
        if (wasPlaying) Fire(onPause);
    } else if (rewound && wasPlaying) {
        Fire(onPause);
    }
}

bool Tween::PlayNow() {
    // There must be something left to play in the current direction: some progress when going
    // backwards, or an unfinished tween when going forward.
    bool canPlay = isBackwards ? (completedLoops > 0 || position > 0.0f) : !isComplete;
    if (isPlaying || !canPlay) return false;
    isPlaying = true;
    // Before the first start (or during a delay) OnStart's turn fires OnPlay.
    if (hasPlayedOnce && isDelayComplete) Fire(onPlay);
    return true;
}

void Tween::Complete(bool withCallbacks) {
    if (!isActive || RefuseNested("Complete")) return;
    TweenSystem::OperationScope scope(*system);
    CompleteNow(withCallbacks ? TweenUpdateMode::Update : TweenUpdateMode::Goto);
}

void Tween::Kill(bool complete) {
    if (!isActive || RefuseNested("Kill")) return;
    TweenSystem::OperationScope scope(*system);
    if (complete) CompleteNow(TweenUpdateMode::Goto);
    // Completing may already have despawned the tween, so this is checked again.
    if (isActive) system->Despawn(*this);
}

void Tween::Pause() {
    if (!isActive || RefuseNested("Pause")) return;
    TweenSystem::OperationScope scope(*system);
    if (!isPlaying) return;
    isPlaying = false;
    Fire(onPause);
}

void Tween::Play() {
    if (!isActive || RefuseNested("Play")) return;
    TweenSystem::OperationScope scope(*system);
    PlayNow();
}

void Tween::TogglePause() {
    if (isPlaying) {
        Pause();
    } else {
        Play();
    }
}

void Tween::Restart(bool includeDelay) {
    if (!isActive || RefuseNested("Restart")) return;
    TweenSystem::OperationScope scope(*system);
    const bool wasPaused = !isPlaying;
    // Restarting always plays forward, whatever the direction was before.
    isBackwards = false;
    RewindNow(includeDelay);
    if (!isActive) return;
    isPlaying = true;
    // Before the first start, or while a delay runs, onPlay is left to GoTo or Step.
    if (wasPaused && hasPlayedOnce && isDelayComplete) Fire(onPlay);
}

void Tween::Rewind(bool includeDelay) {
    if (!isActive || RefuseNested("Rewind")) return;
    TweenSystem::OperationScope scope(*system);
    RewindNow(includeDelay);
}

void Tween::Goto(float seconds, bool andPlay) {
    if (!isActive || RefuseNested("Goto")) return;
    TweenSystem::OperationScope scope(*system);
    // Startup comes first, so a tween that cannot start is despawned before its delay and play
    // state change. Negative times are then treated as 0.
    if (!RunStartup()) {
        system->Despawn(*this);
        return;
    }
    if (GotoTime(std::max(0.0f, seconds), andPlay, TweenUpdateMode::Goto)) system->Despawn(*this);
}

void Tween::PlayForward() {
    if (!isActive || RefuseNested("PlayForward")) return;
    TweenSystem::OperationScope scope(*system);
    // Already at the end, so only the direction and play state are set, and no callback fires.
    if (isComplete) {
        isBackwards = false;
        isPlaying = false;
        return;
    }
    isBackwards = false;
    PlayNow();
}

void Tween::PlayBackwards() {
    if (!isActive || RefuseNested("PlayBackwards")) return;
    TweenSystem::OperationScope scope(*system);
    // The mirror of PlayForward: at the very start there is nothing to play back. Elsewhere a
    // tween already playing just changes direction, since PlayNow does nothing for it.
    if (completedLoops == 0 && position <= 0.0f) {
        isBackwards = true;
        isPlaying = false;
        return;
    }
    isBackwards = true;
    PlayNow();
}

// Changes only the direction. A stopped tween stays stopped until it is played.
void Tween::Flip() {
    if (!isActive || RefuseNested("Flip")) return;
    isBackwards = !isBackwards;
}

// Runs startup now without moving the tween or firing onStart, and despawns it if it cannot start.
void Tween::ForceInit() {
    if (!isActive || RefuseNested("ForceInit")) return;
    TweenSystem::OperationScope scope(*system);
    if (!RunStartup()) system->Despawn(*this);
}

}  // namespace Platform
