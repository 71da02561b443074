#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/vector.h"
#include "platform/render/color.h"
#include "platform/tween/tween_handle.h"
#include "platform/tween/tween_target.h"
#include "platform/tween/tween_types.h"

namespace Platform {

class Engine;
class Tween;

/// Picks root tweens by int id, string id or target for the filtered controls.
class TweenFilter {
public:
    TweenFilter(int id) : key(id) {}
    TweenFilter(std::string_view id) : key(std::string(id)) {}
    TweenFilter(const char* id) : key(std::string(id)) {}
    TweenFilter(const TweenTarget& target) : key(target) {}
    static TweenFilter All() { return TweenFilter(std::monostate{}); }

    bool Matches(const Tween& tween) const;

private:
    explicit TweenFilter(std::monostate all) : key(all) {}
    std::variant<std::monostate, int, std::string, TweenTarget> key;
};

/// Runs every tween once per frame, at the start of the Update phase: after the fixed steps,
/// before behaviours' Update, routines and LateUpdate, so all of them see this frame's values.
/// A tween created during a frame's Update, routines or LateUpdate first moves in the next
/// frame, and captures its start value then. Scaled tweens use Time::DeltaTime (they stand
/// still at time scale 0), unscaled ones Time::UnscaledDeltaTime.
///
/// One system per booted engine: construct it after Engine::Boot and destroy it before
/// Engine::Shutdown (tweens are engine objects and count as leaks otherwise). Destroying it
/// removes every tween without callbacks. The static entry points work on the current one.
class TweenSystem final : public EngineSystem {
public:
    TweenSystem();
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    /// The system of the booted engine, or null.
    static TweenSystem* Current();

    void OnBeforeUpdate() override;
    /// One update pass over the root tweens alive when it begins (tweens made during it wait for
    /// the next one). Kills issued during the pass take effect at its end.
    void Update(float scaledSeconds, float unscaledSeconds);

    // Creation. The tween plays from the next update pass; the getter is read at its start.
    // Shortcut authors (UI fades, anchored moves...): call SetTarget(TweenTarget::Of(component))
    // on the result, so DOKill-style calls find the tween and it ends with its object.
    static TweenerHandle To(std::function<float()> getter, std::function<void(float)> setter,
                            float endValue, float duration);
    static TweenerHandle To(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                            Vector2 endValue, float duration);
    static TweenerHandle To(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                            Vector3 endValue, float duration);
    static TweenerHandle To(std::function<Color()> getter, std::function<void(Color)> setter,
                            Color endValue, float duration);
    /// A float tween from `startValue` whatever the setter's target holds.
    static TweenerHandle To(std::function<void(float)> setter, float startValue, float endValue,
                            float duration);
    /// A punch along `punch` that ends on the start value; OutQuad inside each segment, SetEase
    /// is ignored. `vibrato` is segments per second, `elasticity` (0..1) the rebound.
    static TweenerHandle Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                               Vector3 punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
    /// A shake that ends on the start value; straight lines between points, SetEase is ignored.
    /// `ignoreZAxis` keeps every offset in the XY plane (2D shakes). Draws from Platform::Random
    /// when called.
    static TweenerHandle Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                               float duration, float strength, int vibrato = 10,
                               float randomness = 90.0f, bool ignoreZAxis = false,
                               bool fadeOut = true,
                               ShakeRandomnessMode mode = ShakeRandomnessMode::Full);
    /// Per-axis strength: an axis with strength 0 never moves.
    static TweenerHandle Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                               float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true,
                               ShakeRandomnessMode mode = ShakeRandomnessMode::Full);
    /// An empty Sequence (Linear ease). An empty one with no callbacks is killed at its start.
    static SequenceHandle CreateSequence();

    // Filtered control over root tweens (nested ones are reached through their Sequence only).
    // Each returns how many tweens it acted on.
    static int Kill(const TweenFilter& filter, bool complete = false);
    static int KillAll(bool complete = false) { return Kill(TweenFilter::All(), complete); }
    static int Complete(const TweenFilter& filter, bool withCallbacks = false);
    static int Pause(const TweenFilter& filter);
    static int Play(const TweenFilter& filter);
    static int Restart(const TweenFilter& filter, bool includeDelay = true);
    static int Rewind(const TweenFilter& filter, bool includeDelay = true);
    /// True if a live root tween matches (and, with `alsoPlaying`, is playing).
    static bool IsTweening(const TweenFilter& filter, bool alsoPlaying = false);
    static int TotalActiveTweens();
    static int TotalPlayingTweens();

    // Tween side: only the tween classes call these.
    /// Adds a new root tween at the end of the update order.
    Tween& Adopt(std::unique_ptr<Tween> tween);
    /// Takes a root tween out of the list for a Sequence; null if it is not a root here.
    std::unique_ptr<Tween> Release(Tween& tween);
    /// Marks a tween killed; it is removed, after its OnKill, once no operation is running.
    void Despawn(Tween& tween);
    /// The same for a nested tween its Sequence has let go of.
    void Despawn(std::unique_ptr<Tween> nested);

    /// Holds removals back while tween code runs, so no tween is freed under a caller.
    class OperationScope {
    public:
        explicit OperationScope(TweenSystem& tweenSystem);
        ~OperationScope();
        OperationScope(const OperationScope&) = delete;
        OperationScope& operator=(const OperationScope&) = delete;

    private:
        TweenSystem& system;
    };

private:
    template <class Fn>
    static int ForEachMatching(const TweenFilter& filter, Fn&& action);
    void Flush();

    Engine* engine = nullptr;
    std::vector<std::unique_ptr<Tween>> roots;
    std::vector<std::unique_ptr<Tween>> releasedNested;
    std::vector<Tween*> killed;
    int depth = 0;
    bool hasHoles = false;

    static TweenSystem* current;
};

}  // namespace Platform
