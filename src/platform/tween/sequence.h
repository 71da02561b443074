#pragma once

#include <memory>
#include <vector>

#include "platform/tween/tween.h"

namespace Platform {

/// A timeline of nested tweens and callbacks, played as one tween. A nested tween leaves the
/// system's list: the Sequence positions it, starts it (capturing its start value) the first
/// time the playhead reaches it, and forces it to its exact end once the playhead passes it.
/// Played backwards, the content is walked in reverse and reverts exactly, eases included;
/// nested tweens that never started are left alone, and inserted callbacks fire again as the
/// playhead crosses them.
///
/// Building works only before the first update (or start); later additions are refused with an
/// error line. A nested tween whose target is gone is dropped and the rest plays on; if it was
/// all the content and the Sequence has no callbacks, the Sequence is killed.
class Sequence final : public Tween {
public:
    explicit Sequence(TweenSystem& owner);
    ~Sequence() override;

    /// At the current end.
    void Append(Tween& tween);
    /// At 0, moving all content later by the tween's delay plus its full time.
    void Prepend(Tween& tween);
    /// At the start of the latest addition (an interval's start, not its end).
    void Join(Tween& tween);
    /// At `seconds`; may leave a gap or lengthen the Sequence.
    void Insert(float seconds, Tween& tween);
    void AppendInterval(float seconds);
    /// Moves all content later by `seconds`.
    void PrependInterval(float seconds);
    void AppendCallback(TweenCallback callback);
    /// At 0, moving nothing.
    void PrependCallback(TweenCallback callback);
    void JoinCallback(TweenCallback callback);
    /// At `seconds`; the Sequence lasts at least that long.
    void InsertCallback(float seconds, TweenCallback callback);
    /// The same as PrependInterval, so it repeats with every loop.
    void SetDelay(float seconds) override;

    /// The loop cycle being played; Incremental loops of the Sequence add it to nested values.
    int SweepCycle() const { return sweepCycle; }
    /// Nested tweens and callbacks.
    size_t ItemCount() const { return items.size(); }

protected:
    bool Startup() override;
    bool ApplyTween(float prevPosition, int prevCompletedLoops, bool useInversePosition,
                    TweenUpdateMode mode) override;
    void FireKillCallbacks() override;

private:
    struct Item {
        float start = 0.0f;
        float end = 0.0f;
        std::unique_ptr<Tween> tween;
        TweenCallback callback;
    };

    bool CanBuild(const char* operation) const;
    /// Takes `tween` over at `at` (its own delay is added to that).
    void AddTween(float at, Tween& tween, const char* operation, bool prepend);
    void AddCallback(float at, TweenCallback callback, const char* operation);
    void ShiftAll(float seconds);
    /// Timeline time for `local` seconds into cycle `cycle` (Yoyo mirrors odd cycles; the
    /// Sequence's ease shapes the result).
    float Playhead(int cycle, float local) const;
    /// Plays cycle `cycle` from `from` to `to` (cycle-local seconds). True: the Sequence must go.
    bool PlayCycleSpan(int cycle, float from, float to, bool backwards, TweenUpdateMode mode);
    /// Moves the playhead over [from, to] of the timeline. True: the Sequence must go.
    bool Sweep(float from, float to, bool reverse, TweenUpdateMode mode);
    /// Lets a failed nested tween go. True when that leaves the Sequence nothing to do.
    bool DropFailed(size_t index);

    std::vector<Item> items;
    float lastInsertTime = 0.0f;
    int sweepCycle = 0;
    // The loop cycle the nested tweens currently show (Restart loops reset them on a change).
    int shownCycle = 0;
    bool needsSort = false;
};

}  // namespace Platform
