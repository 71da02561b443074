#pragma once

#include <functional>
#include <string>

#include "platform/core/handle.h"
#include "platform/core/vector.h"
#include "platform/render/color.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_target.h"
#include "platform/tween/tween_types.h"

namespace Platform {

class Tween;
class TweenHandle;

/// What game code holds instead of a tween. It stays safe after the tween is killed: it then
/// reads as inactive (queries give false or 0) and every call on it does nothing. Setters
/// return the handle, so calls chain: DOMove(t, to, 1).SetEase(Ease::OutBack).SetLoops(2).
template <class Self>
class TweenControls {
public:
    /// False once killed, and for an empty handle.
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    bool IsBackwards() const;
    bool IsInitialized() const;
    float Duration(bool includeLoops = true) const;
    float Elapsed(bool includeLoops = true) const;
    float ElapsedPercentage(bool includeLoops = true) const;
    int Loops() const;
    int CompletedLoops() const;
    float Delay() const;
    float TimeScale() const;

    // Locked after the tween's first update or once it is in a Sequence (then ignored).
    Self SetLoops(int count) const;
    Self SetLoops(int count, LoopType type) const;
    Self SetAutoKill(bool autoKill = true) const;
    Self SetDelay(float seconds) const;

    // Any time.
    Self SetEase(Ease ease, float overshootOrAmplitude = kDefaultOvershoot,
                 float period = kDefaultEasePeriod) const;
    Self SetEase(EaseFunction function) const;
    Self SetId(int id) const;
    Self SetId(std::string id) const;
    /// Shortcut authors: set the object the setter writes into (TweenTarget::Of(component)), so
    /// kill/complete by target reach the tween and it ends safely when that object is gone.
    Self SetTarget(TweenTarget target) const;
    Self SetRecyclable(bool recyclable = true) const;
    /// True: unscaled (real) time.
    Self SetUpdate(bool independentUpdate) const;
    Self SetTimeScale(float scale) const;
    Self OnStart(std::function<void()> callback) const;
    Self OnPlay(std::function<void()> callback) const;
    Self OnPause(std::function<void()> callback) const;
    Self OnRewind(std::function<void()> callback) const;
    Self OnUpdate(std::function<void()> callback) const;
    Self OnStepComplete(std::function<void()> callback) const;
    Self OnComplete(std::function<void()> callback) const;
    Self OnKill(std::function<void()> callback) const;

    // Control (see Tween for the exact rules).
    void Complete(bool withCallbacks = false) const;
    void Kill(bool complete = false) const;
    void Pause() const;
    void Play() const;
    void TogglePause() const;
    void Restart(bool includeDelay = true) const;
    void Rewind(bool includeDelay = true) const;
    void Goto(float seconds, bool andPlay = false) const;
    void PlayForward() const;
    void PlayBackwards() const;
    void Flip() const;
    void ForceInit() const;

    /// Forgets the tween (it goes on running).
    void Reset() { ref.Reset(); }

protected:
    TweenControls() = default;
    explicit TweenControls(Tween* tween);
    explicit TweenControls(const Handle<Tween>& tween) : ref(tween) {}

    /// The tween while it is alive and not killed, else null.
    Tween* Live() const;
    Self Me() const { return static_cast<const Self&>(*this); }

    Handle<Tween> ref;

    friend class TweenHandle;
};

/// A handle to any tween.
class TweenHandle : public TweenControls<TweenHandle> {
public:
    TweenHandle() = default;
    explicit TweenHandle(Tween* tween) : TweenControls(tween) {}
    template <class Other>
    TweenHandle(const TweenControls<Other>& other) : TweenControls(other.ref) {}

    /// Same tween (two empty handles are equal).
    bool operator==(const TweenHandle& other) const { return ref == other.ref; }
    /// The tween itself, for the tween layer only; never keep it.
    Tween* Get() const { return Live(); }
};

/// A handle to a Tweener (one value from start to end).
class TweenerHandle : public TweenControls<TweenerHandle> {
public:
    TweenerHandle() = default;
    explicit TweenerHandle(Tween* tween) : TweenControls(tween) {}

    /// The end value becomes start + end, the start being read when the tween starts. Locked.
    TweenerHandle SetRelative(bool relative = true) const;
    /// Rounds written components to whole numbers (ties to even). Ignored for colours.
    TweenerHandle SetSnapping(bool snapping = true) const;
    /// Plays from the given end value to the current one, setting the target there now.
    /// With `isRelative` the start is current + given value. Locked.
    TweenerHandle From(bool isRelative = false) const;
    /// Plays from `value` to the end value; with `isRelative` both count from the current
    /// value. The type must be the tween's own type (else an error line). Locked.
    TweenerHandle From(float value, bool setImmediately = true, bool isRelative = false) const;
    TweenerHandle From(Vector2 value, bool setImmediately = true, bool isRelative = false) const;
    TweenerHandle From(Vector3 value, bool setImmediately = true, bool isRelative = false) const;
    TweenerHandle From(Color value, bool setImmediately = true, bool isRelative = false) const;
};

/// A handle to a Sequence. Building works only before its first update (an error line after).
/// Adding a tween takes it off the clock: the Sequence positions it from then on.
class SequenceHandle : public TweenControls<SequenceHandle> {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(Tween* tween) : TweenControls(tween) {}

    /// At the current end.
    SequenceHandle Append(const TweenHandle& tween) const;
    /// At the start, moving everything else later by its delay plus its full time.
    SequenceHandle Prepend(const TweenHandle& tween) const;
    /// At the start of the latest addition (tween, callback or interval).
    SequenceHandle Join(const TweenHandle& tween) const;
    /// At `seconds`; may leave a gap or lengthen the Sequence.
    SequenceHandle Insert(float seconds, const TweenHandle& tween) const;
    SequenceHandle AppendInterval(float seconds) const;
    SequenceHandle PrependInterval(float seconds) const;
    SequenceHandle AppendCallback(std::function<void()> callback) const;
    /// At 0, without moving anything.
    SequenceHandle PrependCallback(std::function<void()> callback) const;
    SequenceHandle JoinCallback(std::function<void()> callback) const;
    SequenceHandle InsertCallback(float seconds, std::function<void()> callback) const;
};

inline bool operator==(const TweenerHandle& a, const TweenerHandle& b) {
    return TweenHandle(a) == TweenHandle(b);
}
inline bool operator==(const SequenceHandle& a, const SequenceHandle& b) {
    return TweenHandle(a) == TweenHandle(b);
}

}  // namespace Platform
