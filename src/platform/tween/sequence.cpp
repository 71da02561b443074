#include "platform/tween/sequence.h"

#include <algorithm>
#include <climits>
#include <string>

#include "platform/core/log.h"
#include "platform/tween/tween_system.h"

namespace Platform {

Sequence::Sequence(TweenSystem& owner) : Tween(owner, true) {}

Sequence::~Sequence() = default;

bool Sequence::CanBuild(const char* operation) const {
    if (!isActive) return false;
    if (isCreationLocked || isStartupDone) {
        LOG_ERROR("tween", std::string(operation) +
                               " refused: the Sequence has started; build it before its first "
                               "update");
        return false;
    }
    return true;
}

void Sequence::AddTween(float at, Tween& tween, const char* operation, bool prepend) {
    if (!CanBuild(operation)) return;
    if (&tween == this) {
        LOG_ERROR("tween", std::string(operation) + " refused: a Sequence cannot contain itself");
        return;
    }
    if (!tween.IsActive() || tween.IsNested()) {
        LOG_ERROR("tween", std::string(operation) +
                               " refused: the tween is killed or already in a Sequence");
        return;
    }
    std::unique_ptr<Tween> owned = System().Release(tween);
    if (!owned) {
        LOG_ERROR("tween", std::string(operation) + " refused: the tween is not a root tween");
        return;
    }
    tween.parent = this;
    tween.isCreationLocked = true;
    tween.isAutoKill = false;
    if (tween.loops == kInfiniteLoops) {
        LOG_WARNING("tween",
                    "a tween with endless loops in a Sequence loops INT_MAX times; only "
                    "the root Sequence may loop forever");
        tween.loops = INT_MAX;
    }
    // The nested tween's own delay becomes an offset on the timeline.
    float offset = tween.delay;
    tween.delay = 0.0f;
    tween.elapsedDelay = 0.0f;
    tween.isDelayComplete = true;
    float fullTime = tween.duration * static_cast<float>(tween.loops);
    if (prepend) {
        ShiftAll(offset + fullTime);
        at = 0.0f;
    }
    lastInsertTime = at;
    float start = std::max(0.0f, at) + offset;
    items.push_back({start, start + fullTime, std::move(owned), {}});
    duration = std::max(duration, start + fullTime);
    needsSort = true;
}

void Sequence::AddCallback(float at, TweenCallback callback, const char* operation) {
    if (!CanBuild(operation)) return;
    at = std::max(0.0f, at);
    lastInsertTime = at;
    items.push_back({at, at, nullptr, std::move(callback)});
    duration = std::max(duration, at);
    needsSort = true;
}

void Sequence::ShiftAll(float seconds) {
    for (Item& item : items) {
        item.start += seconds;
        item.end += seconds;
    }
    duration += seconds;
}

void Sequence::Append(Tween& tween) {
    AddTween(duration, tween, "Append", false);
}

void Sequence::Prepend(Tween& tween) {
    AddTween(0.0f, tween, "Prepend", true);
}

void Sequence::Join(Tween& tween) {
    AddTween(lastInsertTime, tween, "Join", false);
}

void Sequence::Insert(float seconds, Tween& tween) {
    AddTween(seconds, tween, "Insert", false);
}

void Sequence::AppendInterval(float seconds) {
    if (!CanBuild("AppendInterval")) return;
    lastInsertTime = duration;
    duration += std::max(0.0f, seconds);
}

void Sequence::PrependInterval(float seconds) {
    if (!CanBuild("PrependInterval")) return;
    lastInsertTime = 0.0f;
    ShiftAll(std::max(0.0f, seconds));
}

void Sequence::AppendCallback(TweenCallback callback) {
    AddCallback(duration, std::move(callback), "AppendCallback");
}

void Sequence::PrependCallback(TweenCallback callback) {
    AddCallback(0.0f, std::move(callback), "PrependCallback");
}

void Sequence::JoinCallback(TweenCallback callback) {
    AddCallback(lastInsertTime, std::move(callback), "JoinCallback");
}

void Sequence::InsertCallback(float seconds, TweenCallback callback) {
    AddCallback(seconds, std::move(callback), "InsertCallback");
}

void Sequence::SetDelay(float seconds) {
    if (!isActive || isCreationLocked || seconds <= 0.0f) return;
    PrependInterval(seconds);
}

bool Sequence::Startup() {
    if (items.empty() && !HasAnyCallback()) {
        LOG_DEBUG("tween", "an empty Sequence with no callbacks was killed at its start");
        return false;
    }
    isStartupDone = true;
    return true;
}

void Sequence::FireKillCallbacks() {
    for (Item& item : items) {
        if (item.tween) item.tween->isActive = false;
    }
    Fire(onKill);
    for (Item& item : items) {
        if (item.tween) item.tween->FireKillCallbacks();
    }
}

float Sequence::Playhead(int cycle, float local) const {
    if (duration <= 0.0f) return 0.0f;
    float raw = loopType == LoopType::Yoyo && cycle % 2 != 0 ? duration - local : local;
    if (customEase) return duration * customEase(raw, duration, overshoot, period);
    if (ease == Ease::Linear) return raw;
    return duration * EvaluateEase(ease, raw, duration, overshoot, period);
}

bool Sequence::ApplyTween(float prevPosition, int prevCompletedLoops, bool, TweenUpdateMode mode) {
    if (needsSort) {
        // Same start: insertion order.
        std::stable_sort(items.begin(), items.end(),
                         [](const Item& a, const Item& b) { return a.start < b.start; });
        needsSort = false;
    }
    // A position at the end of a cycle is stored as (cycles done, duration). Seen from a move
    // it is the end of the last cycle or the start of the next one, by direction.
    struct Point {
        int cycle;
        float local;
    };
    auto asEnd = [this](int cycles, float at) {
        return at >= duration && cycles > 0 ? Point{cycles - 1, duration} : Point{cycles, at};
    };
    auto asStart = [this](int cycles, float at) {
        return at >= duration && cycles > 0 ? Point{cycles, 0.0f} : Point{cycles, at};
    };
    const Point before = asEnd(prevCompletedLoops, prevPosition);
    const Point after = asEnd(completedLoops, position);
    bool backwards =
        after.cycle < before.cycle || (after.cycle == before.cycle && after.local < before.local);
    if (duration <= 0.0f) backwards = completedLoops < prevCompletedLoops;

    if (!backwards) {
        const Point from = asStart(prevCompletedLoops, prevPosition);
        for (int cycle = from.cycle; cycle <= after.cycle; ++cycle) {
            float a = cycle == from.cycle ? from.local : 0.0f;
            float b = cycle == after.cycle ? after.local : duration;
            if (PlayCycleSpan(cycle, a, b, false, mode)) return true;
        }
    } else {
        const Point to = asStart(completedLoops, position);
        for (int cycle = before.cycle; cycle >= to.cycle; --cycle) {
            float a = cycle == before.cycle ? before.local : duration;
            float b = cycle == to.cycle ? to.local : 0.0f;
            if (PlayCycleSpan(cycle, a, b, true, mode)) return true;
        }
    }
    sweepCycle = CyclesBeforeCurrent();
    return !isActive;
}

bool Sequence::PlayCycleSpan(int cycle, float from, float to, bool backwards,
                             TweenUpdateMode mode) {
    sweepCycle = cycle;
    if (loopType == LoopType::Restart && cycle != shownCycle) {
        // The nested tweens show another cycle: take them to this cycle's near end silently.
        bool failed = cycle > shownCycle ? Sweep(duration, 0.0f, true, TweenUpdateMode::Goto)
                                         : Sweep(0.0f, duration, false, TweenUpdateMode::Goto);
        if (failed) return true;
    }
    shownCycle = cycle;
    float fromHead = Playhead(cycle, from);
    float toHead = Playhead(cycle, to);
    bool mirrored = loopType == LoopType::Yoyo && cycle % 2 != 0;
    bool reverse = toHead < fromHead || (toHead == fromHead && backwards != mirrored);
    return Sweep(fromHead, toHead, reverse, mode);
}

bool Sequence::Sweep(float from, float to, bool reverse, TweenUpdateMode mode) {
    const bool firesCallbacks = mode == TweenUpdateMode::Update;
    if (!reverse) {
        for (size_t i = 0; i < items.size(); ++i) {
            if (!isActive) return true;
            Item& item = items[i];
            if (item.start > to) continue;
            // Content wholly behind the span is left as it is (an item at 0 still counts when
            // the span starts at 0, so a callback at 0 fires on the first update).
            if (item.start > 0.0f ? item.end <= from : item.end < from) continue;
            if (!item.tween) {
                if (firesCallbacks) Fire(item.callback);
                continue;
            }
            Tween& nested = *item.tween;
            float local = std::max(0.0f, to - item.start);
            if (to >= item.end) {
                // Passed: exactly its end, even if a long frame skipped all of it.
                if (!nested.RunStartup()) {
                    if (DropFailed(i)) return true;
                    --i;
                    continue;
                }
                // Its own full time: (start + full) - start may round below full.
                local = std::max(local, nested.Duration(true));
            }
            nested.isBackwards = false;
            if (nested.GotoTime(local, false, mode)) {
                if (DropFailed(i)) return true;
                --i;
            }
        }
        return !isActive;
    }
    for (size_t i = items.size(); i-- > 0;) {
        if (!isActive) return true;
        Item& item = items[i];
        // The mirror of the forward rule: content at or ahead of the span's start was placed by
        // the step that arrived there (an item at the very end still counts when the span
        // starts at the end).
        if (item.end < to || (item.end < duration ? item.start >= from : item.start > from)) {
            continue;
        }
        if (!item.tween) {
            if (firesCallbacks) Fire(item.callback);
            continue;
        }
        Tween& nested = *item.tween;
        // Never started, so it changed nothing to revert.
        if (!nested.isStartupDone) continue;
        nested.isBackwards = true;
        if (nested.GotoTime(std::max(0.0f, to - item.start), false, mode) && DropFailed(i)) {
            return true;
        }
    }
    return !isActive;
}

bool Sequence::DropFailed(size_t index) {
    size_t tweenCount = static_cast<size_t>(std::count_if(
        items.begin(), items.end(), [](const Item& item) { return item.tween != nullptr; }));
    if (tweenCount == 1 && items.size() == 1 && !HasAnyCallback()) return true;
    std::unique_ptr<Tween> failed = std::move(items[index].tween);
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
    System().Despawn(std::move(failed));
    return false;
}

}  // namespace Platform
