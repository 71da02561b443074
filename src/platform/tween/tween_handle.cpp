/*
 * Forwards calls made on a handle to the tween behind it, looking the tween up again on every call
 * so that a killed or empty one is passed over. Queries and controls shared by the handle types
 * live in one class template, its setters and controls stamped out by two macros, and explicit
 * instantiations provide them for the three handle types. Calls that only some tweens support
 * first narrow the live pointer with dynamic_cast, so the wrong kind of tween is treated like a
 * dead one, except that a From value of the wrong type is logged. Building calls on a Sequence
 * look up both the Sequence and the tween being added.
 */
#include "platform/tween/tween_handle.h"

#include <string>

#include "platform/core/log.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"
#include "platform/tween/tweener.h"
#include "platform/tween/value_tweener.h"

namespace Platform {
namespace {

// T is deduced from the value passed in and must match the tween's own value type exactly: a
// Vector2 given to a Vector3 tween is not converted but ends at the error line.
template <class T>
void FromValueOf(Tween* tween, T value, bool setImmediately, bool isRelative) {
    // Checked apart from the cast below, which also gives null for a null input; otherwise a
    // killed tween would be logged as a type mismatch.
    if (tween == nullptr) return;
    auto* typed = dynamic_cast<ValueTweener<T>*>(tween);
    if (typed == nullptr) {
        LOG_ERROR("tween", "From refused: the value's type is not the tween's type");
        return;
    }
    typed->FromValue(value, setImmediately, isRelative);
}

}  // namespace

// Holds a reference without owning the tween, so dropping the last handle does not stop it.
template <class Self>
TweenControls<Self>::TweenControls(Tween* tween) : ref(tween) {}

// Gate for the whole handle API. The pointer is meant for immediate use within one call, since the
// tween may be removed later.
template <class Self>
Tween* TweenControls<Self>::Live() const {
    Tween* tween = ref.Get();
    // A killed tween can stay in memory until the end of the update pass, so a non-null reference
    // alone does not mean it is still usable.
    return tween != nullptr && tween->IsActive() ? tween : nullptr;
}

template <class Self>
bool TweenControls<Self>::IsActive() const {
    return Live() != nullptr;
}

template <class Self>
bool TweenControls<Self>::IsPlaying() const {
    Tween* tween = Live();
    return tween != nullptr && tween->IsPlaying();
}

// Turns false again once a completed tween is killed, and auto-kill is on by default. Code that
// polls for completion should turn auto-kill off or use OnComplete.
template <class Self>
bool TweenControls<Self>::IsComplete() const {
    Tween* tween = Live();
    return tween != nullptr && tween->IsComplete();
}

template <class Self>
bool TweenControls<Self>::IsBackwards() const {
    Tween* tween = Live();
    return tween != nullptr && tween->IsBackwards();
}

template <class Self>
bool TweenControls<Self>::IsInitialized() const {
    Tween* tween = Live();
    return tween != nullptr && tween->IsInitialized();
}

template <class Self>
float TweenControls<Self>::Duration(bool includeLoops) const {
    Tween* tween = Live();
    return tween != nullptr ? tween->Duration(includeLoops) : 0.0f;
}

template <class Self>
float TweenControls<Self>::Elapsed(bool includeLoops) const {
    Tween* tween = Live();
    return tween != nullptr ? tween->Elapsed(includeLoops) : 0.0f;
}

template <class Self>
float TweenControls<Self>::ElapsedPercentage(bool includeLoops) const {
    Tween* tween = Live();
    return tween != nullptr ? tween->ElapsedPercentage(includeLoops) : 0.0f;
}

// 0 marks a dead handle here; a new tween starts with 1.
template <class Self>
int TweenControls<Self>::Loops() const {
    Tween* tween = Live();
    return tween != nullptr ? tween->Loops() : 0;
}

template <class Self>
int TweenControls<Self>::CompletedLoops() const {
    Tween* tween = Live();
    return tween != nullptr ? tween->CompletedLoops() : 0;
}

// 0 is also the value of a live tween without a delay, so only IsActive tells the two apart.
template <class Self>
float TweenControls<Self>::Delay() const {
    Tween* tween = Live();
    return tween != nullptr ? tween->Delay() : 0.0f;
}

template <class Self>
float TweenControls<Self>::TimeScale() const {
    Tween* tween = Live();
    return tween != nullptr ? tween->TimeScale() : 0.0f;
}

// Setters: forward to a live tween, then hand the same handle back for chaining.
#define BROLT_TWEEN_SETTER(signature, call)     \
    template <class Self>                       \
    Self TweenControls<Self>::signature const { \
        if (Tween* tween = Live()) tween->call; \
        return Me();                            \
    }

// Commas inside the parentheses of a signature do not split the macro arguments. The call text is
// pasted in as it stands, so its parameter names must match the signature, and none may be called
// `tween`, which the macro's own variable would hide. On a dead tween the argument is simply
// dropped, and the chain goes on.
BROLT_TWEEN_SETTER(SetLoops(int count), SetLoops(count))
BROLT_TWEEN_SETTER(SetLoops(int count, LoopType type), SetLoops(count, type))
BROLT_TWEEN_SETTER(SetAutoKill(bool autoKill), SetAutoKill(autoKill))
BROLT_TWEEN_SETTER(SetDelay(float seconds), SetDelay(seconds))
BROLT_TWEEN_SETTER(SetEase(Ease ease, float overshootOrAmplitude, float period),
                   SetEase(ease, overshootOrAmplitude, period))
BROLT_TWEEN_SETTER(SetEase(EaseFunction function), SetEase(std::move(function)))
BROLT_TWEEN_SETTER(SetId(int id), SetId(id))
BROLT_TWEEN_SETTER(SetId(std::string id), SetId(std::move(id)))
BROLT_TWEEN_SETTER(SetTarget(TweenTarget target), SetTarget(target))
BROLT_TWEEN_SETTER(SetRecyclable(bool recyclable), SetRecyclable(recyclable))
BROLT_TWEEN_SETTER(SetUpdate(bool independentUpdate), SetUpdate(independentUpdate))
BROLT_TWEEN_SETTER(SetTimeScale(float scale), SetTimeScale(scale))
BROLT_TWEEN_SETTER(OnStart(std::function<void()> callback), OnStart(std::move(callback)))
BROLT_TWEEN_SETTER(OnPlay(std::function<void()> callback), OnPlay(std::move(callback)))
BROLT_TWEEN_SETTER(OnPause(std::function<void()> callback), OnPause(std::move(callback)))
BROLT_TWEEN_SETTER(OnRewind(std::function<void()> callback), OnRewind(std::move(callback)))
BROLT_TWEEN_SETTER(OnUpdate(std::function<void()> callback), OnUpdate(std::move(callback)))
BROLT_TWEEN_SETTER(OnStepComplete(std::function<void()> callback),
                   OnStepComplete(std::move(callback)))
BROLT_TWEEN_SETTER(OnComplete(std::function<void()> callback), OnComplete(std::move(callback)))
BROLT_TWEEN_SETTER(OnKill(std::function<void()> callback), OnKill(std::move(callback)))

#undef BROLT_TWEEN_SETTER

#define BROLT_TWEEN_CONTROL(signature, call)    \
    template <class Self>                       \
    void TweenControls<Self>::signature const { \
        if (Tween* tween = Live()) tween->call; \
    }

BROLT_TWEEN_CONTROL(Complete(bool withCallbacks), Complete(withCallbacks))
BROLT_TWEEN_CONTROL(Kill(bool complete), Kill(complete))
BROLT_TWEEN_CONTROL(Pause(), Pause())
BROLT_TWEEN_CONTROL(Play(), Play())
BROLT_TWEEN_CONTROL(TogglePause(), TogglePause())
BROLT_TWEEN_CONTROL(Restart(bool includeDelay), Restart(includeDelay))
BROLT_TWEEN_CONTROL(Rewind(bool includeDelay), Rewind(includeDelay))
BROLT_TWEEN_CONTROL(Goto(float seconds, bool andPlay), Goto(seconds, andPlay))
BROLT_TWEEN_CONTROL(PlayForward(), PlayForward())
BROLT_TWEEN_CONTROL(PlayBackwards(), PlayBackwards())
BROLT_TWEEN_CONTROL(Flip(), Flip())
BROLT_TWEEN_CONTROL(ForceInit(), ForceInit())

#undef BROLT_TWEEN_CONTROL

template class TweenControls<TweenHandle>;
// The member definitions are visible only in this source file, so a new handle type needs its own
// line here, after the definitions, or its calls fail to link.
template class TweenControls<TweenerHandle>;
template class TweenControls<SequenceHandle>;

// A Sequence is not a Tweener, so the cast gives null and the call does nothing.
TweenerHandle TweenerHandle::SetRelative(bool relative) const {
    if (auto* tweener = dynamic_cast<Tweener*>(Live())) tweener->SetRelative(relative);
    return *this;
}

TweenerHandle TweenerHandle::SetSnapping(bool snapping) const {
    if (auto* tweener = dynamic_cast<Tweener*>(Live())) tweener->SetSnapping(snapping);
    return *this;
}

// With a current value of 10 and an end value of 4, From() plays from 4 to 10 and From(true) from
// 14 to 10.
TweenerHandle TweenerHandle::From(bool isRelative) const {
    if (auto* tweener = dynamic_cast<Tweener*>(Live())) tweener->FromCurrent(isRelative);
    return *this;
}

// With a current value of 10 and an end value of 4, a relative From of 2 plays from 12 to 14.
// Write From(2.0f), not From(2): a lone int converts equally well to bool and float, which makes
// the call ambiguous.
TweenerHandle TweenerHandle::From(float value, bool setImmediately, bool isRelative) const {
    FromValueOf(Live(), value, setImmediately, isRelative);
    return *this;
}

TweenerHandle TweenerHandle::From(Vector2 value, bool setImmediately, bool isRelative) const {
    FromValueOf(Live(), value, setImmediately, isRelative);
    return *this;
}

TweenerHandle TweenerHandle::From(Vector3 value, bool setImmediately, bool isRelative) const {
    FromValueOf(Live(), value, setImmediately, isRelative);
    return *this;
}

TweenerHandle TweenerHandle::From(Color value, bool setImmediately, bool isRelative) const {
    FromValueOf(Live(), value, setImmediately, isRelative);
    return *this;
}

namespace {

// Null in gives null out, so callers can pass Live() directly and test once.
Sequence* AsSequence(Tween* tween) {
    return dynamic_cast<Sequence*>(tween);
}

}  // namespace

// Tweener and Sequence handles convert to TweenHandle, so either kind can be nested. A dead tween
// is skipped without a log line, and the Sequence keeps its length.
SequenceHandle SequenceHandle::Append(const TweenHandle& tween) const {
    Sequence* sequence = AsSequence(Live());
    Tween* nested = tween.Get();
    if (sequence != nullptr && nested != nullptr) sequence->Append(*nested);
    return *this;
}

// A tween with a delay of 0.5 and two cycles of 1 second moves the existing content 2.5 seconds
// later.
SequenceHandle SequenceHandle::Prepend(const TweenHandle& tween) const {
    Sequence* sequence = AsSequence(Live());
    Tween* nested = tween.Get();
    if (sequence != nullptr && nested != nullptr) sequence->Prepend(*nested);
    return *this;
}

// Depends on call order. After appending A (2 seconds) and then B, a joined C starts at 2 along
// with B, not at 0 with A.
SequenceHandle SequenceHandle::Join(const TweenHandle& tween) const {
    Sequence* sequence = AsSequence(Live());
    Tween* nested = tween.Get();
    if (sequence != nullptr && nested != nullptr) sequence->Join(*nested);
    return *this;
}

// Inserting a 1 second tween at 5 into a Sequence 2 seconds long leaves a gap from 2 to 5 and
// makes it 6 seconds long.
SequenceHandle SequenceHandle::Insert(float seconds, const TweenHandle& tween) const {
    Sequence* sequence = AsSequence(Live());
    Tween* nested = tween.Get();
    if (sequence != nullptr && nested != nullptr) sequence->Insert(seconds, *nested);
    return *this;
}

SequenceHandle SequenceHandle::AppendInterval(float seconds) const {
    if (Sequence* sequence = AsSequence(Live())) sequence->AppendInterval(seconds);
    return *this;
}

SequenceHandle SequenceHandle::PrependInterval(float seconds) const {
    if (Sequence* sequence = AsSequence(Live())) sequence->PrependInterval(seconds);
    return *this;
}

// The callback is moved only into a live Sequence; otherwise it is destroyed on return and never
// runs.
SequenceHandle SequenceHandle::AppendCallback(std::function<void()> callback) const {
    if (Sequence* sequence = AsSequence(Live())) sequence->AppendCallback(std::move(callback));
    return *this;
}

// Unlike PrependInterval, this shifts nothing, so the callback shares time 0 with whatever already
// starts there.
SequenceHandle SequenceHandle::PrependCallback(std::function<void()> callback) const {
    if (Sequence* sequence = AsSequence(Live())) sequence->PrependCallback(std::move(callback));
    return *this;
}

SequenceHandle SequenceHandle::JoinCallback(std::function<void()> callback) const {
    if (Sequence* sequence = AsSequence(Live())) sequence->JoinCallback(std::move(callback));
    return *this;
}

SequenceHandle SequenceHandle::InsertCallback(float seconds, std::function<void()> callback) const {
    if (Sequence* sequence = AsSequence(Live())) {
        sequence->InsertCallback(seconds, std::move(callback));
    }
    return *this;
}

}  // namespace Platform
