#include "platform/tween/tweener.h"

#include <exception>
#include <string>

#include "platform/core/log.h"
#include "platform/tween/sequence.h"

namespace Platform {

Tweener::Tweener(TweenSystem& owner, float seconds) : Tween(owner, false) {
    duration = seconds > 0.0f ? seconds : 0.0f;
}

void Tweener::SetRelative(bool relative) {
    if (!isActive || isCreationLocked || isFrom || !AcceptsFrom()) return;
    isRelative = relative;
}

bool Tweener::CanChangeFrom() const {
    return isActive && !isCreationLocked && AcceptsFrom();
}

bool Tweener::ApplyTween(float, int, bool useInversePosition, TweenUpdateMode) {
    float elapsed = useInversePosition ? duration - position : position;
    try {
        ApplyValue(elapsed);
    } catch (const std::exception& error) {
        LOG_ERROR("tween", std::string("a tween's getter or setter threw: ") + error.what());
        return true;
    } catch (...) {
        LOG_ERROR("tween", "a tween's getter or setter threw");
        return true;
    }
    return false;
}

float Tweener::EaseAt(float elapsed) const {
    if (duration <= 0.0f) return completedLoops > 0 || isComplete ? 1.0f : 0.0f;
    if (customEase) return customEase(elapsed, duration, overshoot, period);
    return EvaluateEase(ease, elapsed, duration, overshoot, period);
}

float Tweener::IncrementalCycles() const {
    float cycles = 0.0f;
    if (loopType == LoopType::Incremental) cycles = static_cast<float>(CyclesBeforeCurrent());
    const Sequence* sequence = Parent();
    if (sequence != nullptr && sequence->GetLoopType() == LoopType::Incremental) {
        float perParentCycle = loopType == LoopType::Incremental ? static_cast<float>(loops) : 1.0f;
        cycles += static_cast<float>(sequence->SweepCycle()) * perParentCycle;
    }
    return cycles;
}

}  // namespace Platform
