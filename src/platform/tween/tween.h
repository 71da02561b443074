#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/core/tracked_object.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_target.h"
#include "platform/tween/tween_types.h"

namespace Platform {

class Sequence;
class TweenSystem;

using TweenCallback = std::function<void()>;

/// How a move of the playhead reaches a tween. A clock step fires every callback; a jump
/// (Goto, Complete, Rewind) fires OnUpdate, OnRewind, OnComplete and OnPause only.
enum class TweenUpdateMode { Update, Goto };

/// The state shared by Tweeners and Sequences. The TweenSystem owns root tweens and a Sequence
/// owns the tweens nested in it; game code holds a TweenHandle, never a Tween*.
///
/// Callbacks fire in this order within one step: OnStart, OnPlay, (the value is written),
/// OnUpdate, OnRewind, OnStepComplete, OnComplete, OnPause; OnKill when the tween is removed,
/// at the end of the update pass or operation that killed it. A callback that throws is caught
/// and logged. No callback runs once the tween's target is gone.
class Tween : public TrackedObject {
public:
    ~Tween() override;

    /// True until killed.
    bool IsActive() const { return isActive; }
    /// True while the clock runs it, during its delay too.
    bool IsPlaying() const { return isPlaying; }
    bool IsComplete() const { return isComplete; }
    bool IsBackwards() const { return isBackwards; }
    /// Start values captured (first start, or forced by Goto, Complete, Rewind, ForceInit).
    bool IsInitialized() const { return isStartupDone; }
    bool IsNested() const { return parent != nullptr; }
    bool IsSequence() const { return isSequence; }
    /// One cycle, or every cycle with `includeLoops` (infinite for endless loops).
    float Duration(bool includeLoops = true) const;
    float Elapsed(bool includeLoops = true) const;
    /// 0..1 of one cycle, or of every cycle with `includeLoops` (0 for endless loops).
    float ElapsedPercentage(bool includeLoops = true) const;
    int Loops() const { return loops; }
    int CompletedLoops() const { return completedLoops; }
    LoopType GetLoopType() const { return loopType; }
    float Delay() const { return delay; }
    float ElapsedDelay() const { return elapsedDelay; }
    float TimeScale() const { return timeScale; }
    Ease GetEase() const { return ease; }
    bool IsAutoKill() const { return isAutoKill; }
    bool IsRecyclable() const { return isRecyclable; }
    bool IsIndependentUpdate() const { return isIndependentUpdate; }
    const TweenTarget& Target() const { return target; }
    const std::optional<int>& IntId() const { return intId; }
    const std::optional<std::string>& StringId() const { return stringId; }

    // Locked settings: only before the first update and before joining a Sequence; later calls
    // are ignored.
    /// `count` cycles; -1 (or below) loops forever, 0 counts as 1.
    void SetLoops(int count);
    void SetLoops(int count, LoopType type);
    void SetAutoKill(bool autoKill);
    /// Tweener: waits once before the first cycle. Sequence: prepends an interval, so it
    /// repeats with every loop.
    virtual void SetDelay(float seconds);

    // Settings that may change at any time.
    void SetEase(Ease easeType, float overshootOrAmplitude = kDefaultOvershoot,
                 float period = kDefaultEasePeriod);
    void SetEase(EaseFunction function);
    void SetId(int id);
    void SetId(std::string id);
    void SetTarget(TweenTarget newTarget);
    /// Kept for callers written against pooling engines. Killed tweens are never reused here,
    /// so an old handle can never reach a later tween.
    void SetRecyclable(bool recyclable);
    /// True: runs on unscaled (real) time, so it moves while the time scale is 0.
    void SetUpdate(bool independentUpdate);
    /// Multiplies this tween's clock; values at or below 0 stand it still.
    void SetTimeScale(float scale);

    /// Each setter replaces the earlier callback of that kind.
    void OnStart(TweenCallback callback) { onStart = std::move(callback); }
    void OnPlay(TweenCallback callback) { onPlay = std::move(callback); }
    void OnPause(TweenCallback callback) { onPause = std::move(callback); }
    void OnRewind(TweenCallback callback) { onRewind = std::move(callback); }
    void OnUpdate(TweenCallback callback) { onUpdate = std::move(callback); }
    void OnStepComplete(TweenCallback callback) { onStepComplete = std::move(callback); }
    void OnComplete(TweenCallback callback) { onComplete = std::move(callback); }
    void OnKill(TweenCallback callback) { onKill = std::move(callback); }

    // Control. Refused with an error line on a tween nested in a Sequence: control the root.
    /// Jumps to the end of the last loop (nothing for endless loops); fires OnUpdate and
    /// OnComplete, and with `withCallbacks` also a Sequence's own callbacks. Pauses, and kills an
    /// auto-kill tween.
    void Complete(bool withCallbacks = false);
    /// Leaves the value where it is; with `complete`, completes first.
    void Kill(bool complete = false);
    void Pause();
    /// Resumes in the current direction; nothing at the end going forward or at the start
    /// going backwards.
    void Play();
    void TogglePause();
    /// Back to the start (captured values are kept) and plays forward.
    void Restart(bool includeDelay = true);
    /// Back to the start and pauses.
    void Rewind(bool includeDelay = true);
    /// Jumps to `seconds` (loops included, clamped to the end), skipping the delay; pauses
    /// unless `andPlay`.
    void Goto(float seconds, bool andPlay = false);
    void PlayForward();
    /// Plays toward the start. At the start already, it only pauses. Reaching the start is not
    /// completion: OnRewind fires and the tween stays alive.
    void PlayBackwards();
    /// Reverses the direction flag only.
    void Flip();
    /// Captures the start values now.
    void ForceInit();

protected:
    Tween(TweenSystem& owner, bool sequence);

    /// Reads start values and prepares the change. False: the tween cannot run.
    virtual bool Startup() = 0;
    /// Writes the state for the current position. True: the tween failed and must go.
    virtual bool ApplyTween(float prevPosition, int prevCompletedLoops, bool useInversePosition,
                            TweenUpdateMode mode) = 0;
    /// Runs OnKill here and below.
    virtual void FireKillCallbacks();
    /// Time left after the delay, or 0 while it runs.
    virtual float UpdateDelay(float elapsed);

    /// Runs `callback` unless the target is gone; exceptions are logged, not passed on.
    void Fire(const TweenCallback& callback);
    bool HasAnyCallback() const;
    bool IsTargetGone() const { return target.IsSet() && !target.IsAlive(); }
    /// Cycles completed before the one on show (the end of a cycle shows that cycle).
    int CyclesBeforeCurrent() const;
    TweenSystem& System() const { return *system; }
    Sequence* Parent() const { return parent; }

    // Shared with Sequence, which drives its nested tweens through these.
    friend class Sequence;
    friend class TweenSystem;

    /// Moves to `toPosition` within cycle `toCompletedLoops` and fires the callbacks.
    /// True: the tween must be killed (auto-kill completion or failure).
    bool GoTo(float toPosition, int toCompletedLoops, TweenUpdateMode mode);
    /// Goto by a time that counts every loop.
    bool GotoTime(float seconds, bool andPlay, TweenUpdateMode mode);
    /// Startup with the target check; false (and marked lost or failed) when it cannot run.
    bool RunStartup();
    /// One clock step of a root tween.
    void Step(float seconds);
    bool CompleteNow(TweenUpdateMode mode);
    void RewindNow(bool includeDelay);
    bool PlayNow();
    /// Logs and returns true when the tween may not be controlled on its own.
    bool RefuseNested(const char* operation) const;

    TweenSystem* system;
    Sequence* parent = nullptr;
    bool isSequence;

    bool isActive = true;
    bool isPlaying = true;
    bool isBackwards = false;
    bool isComplete = false;
    bool isStartupDone = false;
    bool hasPlayedOnce = false;
    bool isDelayComplete = true;
    bool isCreationLocked = false;
    bool isAutoKill = true;
    bool isRecyclable = false;
    bool isIndependentUpdate = false;

    float duration = 0.0f;
    float delay = 0.0f;
    float elapsedDelay = 0.0f;
    float position = 0.0f;
    float timeScale = 1.0f;
    int loops = 1;
    int completedLoops = 0;
    LoopType loopType = LoopType::Restart;

    Ease ease = kDefaultEase;
    float overshoot = kDefaultOvershoot;
    float period = kDefaultEasePeriod;
    EaseFunction customEase;

    std::optional<int> intId;
    std::optional<std::string> stringId;
    TweenTarget target;

    TweenCallback onStart;
    TweenCallback onPlay;
    TweenCallback onPause;
    TweenCallback onRewind;
    TweenCallback onUpdate;
    TweenCallback onStepComplete;
    TweenCallback onComplete;
    TweenCallback onKill;
};

}  // namespace Platform
