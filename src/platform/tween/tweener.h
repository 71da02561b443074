#pragma once

#include "platform/tween/tween.h"

namespace Platform {

/// A tween of one value from a start to an end through a getter and a setter. The start is read
/// when the tween first starts (after its delay), not when it is made, and never again:
/// Restart, Rewind and loops reuse it.
class Tweener : public Tween {
public:
    bool IsRelative() const { return isRelative; }
    bool IsFrom() const { return isFrom; }
    bool IsSnapping() const { return isSnapping; }

    /// End = start + the given end. Locked; ignored on From tweens and punches and shakes.
    void SetRelative(bool relative);
    /// Rounds written components to whole numbers, ties to even.
    void SetSnapping(bool snapping) { isSnapping = snapping; }
    /// The given end becomes the start, written to the target now; the current value becomes
    /// the end. With `relative`, the start is current + given. Locked.
    virtual void FromCurrent(bool relative) = 0;

protected:
    Tweener(TweenSystem& owner, float seconds);

    bool ApplyTween(float prevPosition, int prevCompletedLoops, bool useInversePosition,
                    TweenUpdateMode mode) override;
    /// Writes the value at `elapsed` seconds into the cycle.
    virtual void ApplyValue(float elapsed) = 0;
    /// May From / SetRelative be used (not on punches and shakes)?
    virtual bool AcceptsFrom() const { return true; }
    /// The eased fraction at `elapsed` (a zero-length tween shows its end once it has played).
    float EaseAt(float elapsed) const;
    /// Whole changes to add for Incremental loops, this tween's and its Sequence's.
    float IncrementalCycles() const;
    bool CanChangeFrom() const;

    bool isRelative = false;
    bool isFrom = false;
    bool hasManualStart = false;
    bool isSnapping = false;
};

}  // namespace Platform
