#include "platform/tween/tween_system.h"

#include <algorithm>
#include <cassert>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/tween/path_tweener.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"
#include "platform/tween/value_tweener.h"

namespace Platform {
namespace {

// Steps shorter than this change nothing and fire nothing (a frame at time scale 0).
constexpr float kSkippedStepSeconds = 1e-6f;

TweenSystem* RequireSystem() {
    TweenSystem* system = TweenSystem::Current();
    assert(system != nullptr && "no TweenSystem: create one after Engine::Boot");
    if (system == nullptr) LOG_ERROR("tween", "no TweenSystem: the tween was not made");
    return system;
}

template <class T>
TweenerHandle MakeValueTween(std::function<T()> getter, std::function<void(T)> setter, T endValue,
                             float duration) {
    TweenSystem* system = RequireSystem();
    if (system == nullptr) return {};
    auto tween = std::make_unique<ValueTweener<T>>(*system, std::move(getter), std::move(setter),
                                                   endValue, duration);
    return TweenerHandle(&system->Adopt(std::move(tween)));
}

TweenerHandle MakePathTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                            TweenPath path, Ease segmentEase, float duration) {
    TweenSystem* system = RequireSystem();
    if (system == nullptr) return {};
    auto tween = std::make_unique<PathTweener>(*system, std::move(getter), std::move(setter),
                                               std::move(path), segmentEase, duration);
    return TweenerHandle(&system->Adopt(std::move(tween)));
}

}  // namespace

// Not run state: set and cleared by the lifetime of the one it points at.
TweenSystem* TweenSystem::current = nullptr;

bool TweenFilter::Matches(const Tween& tween) const {
    if (std::holds_alternative<std::monostate>(key)) return true;
    if (const int* id = std::get_if<int>(&key)) return tween.IntId() == *id;
    if (const std::string* id = std::get_if<std::string>(&key)) return tween.StringId() == *id;
    const TweenTarget& wanted = std::get<TweenTarget>(key);
    return wanted.IsSet() && tween.Target() == wanted;
}

TweenSystem::TweenSystem() {
    assert(Engine::IsBooted() && "boot the engine before making its TweenSystem");
    assert(current == nullptr && "one TweenSystem per engine: destroy the old one first");
    if (!Engine::IsBooted() || current != nullptr) {
        LOG_ERROR("tween", "TweenSystem not started: no engine, or one is running already");
        return;
    }
    engine = &Engine::Current();
    engine->AddSystem(*this);
    current = this;
}

TweenSystem::~TweenSystem() {
    if (current == this) current = nullptr;
    // No callbacks at teardown: what they would touch may be going too.
    killed.clear();
    releasedNested.clear();
    roots.clear();
    if (engine != nullptr && Engine::IsBooted() && &Engine::Current() == engine) {
        engine->RemoveSystem(*this);
    }
}

TweenSystem* TweenSystem::Current() {
    if (current == nullptr || !Engine::IsBooted() || &Engine::Current() != current->engine) {
        return nullptr;
    }
    return current;
}

void TweenSystem::OnBeforeUpdate() {
    Update(Time::DeltaTime(), Time::UnscaledDeltaTime());
}

void TweenSystem::Update(float scaledSeconds, float unscaledSeconds) {
    OperationScope scope(*this);
    // Tweens made during the pass wait for the next one.
    const size_t count = roots.size();
    for (size_t i = 0; i < count; ++i) {
        Tween* tween = roots[i].get();
        if (tween == nullptr || !tween->isActive) continue;
        if (tween->IsTargetGone()) {
            // Paused ones too: a tween ends with its object.
            LOG_DEBUG("tween", "tween killed: its target is gone");
            Despawn(*tween);
            continue;
        }
        if (!tween->isPlaying) continue;
        tween->isCreationLocked = true;
        float seconds =
            (tween->isIndependentUpdate ? unscaledSeconds : scaledSeconds) * tween->timeScale;
        if (!(seconds > kSkippedStepSeconds)) continue;
        tween->Step(seconds);
    }
}

Tween& TweenSystem::Adopt(std::unique_ptr<Tween> tween) {
    Tween& reference = *tween;
    roots.push_back(std::move(tween));
    return reference;
}

std::unique_ptr<Tween> TweenSystem::Release(Tween& tween) {
    auto it = std::find_if(roots.begin(), roots.end(),
                           [&tween](const auto& owned) { return owned.get() == &tween; });
    if (it == roots.end()) return nullptr;
    hasHoles = true;
    return std::move(*it);
}

void TweenSystem::Despawn(Tween& tween) {
    if (!tween.isActive) return;
    tween.isActive = false;
    tween.isPlaying = false;
    killed.push_back(&tween);
    if (depth == 0) Flush();
}

void TweenSystem::Despawn(std::unique_ptr<Tween> nested) {
    Tween& tween = *nested;
    releasedNested.push_back(std::move(nested));
    Despawn(tween);
}

void TweenSystem::Flush() {
    ++depth;
    // OnKill may kill more tweens; they are handled in the same flush.
    while (!killed.empty()) {
        std::vector<Tween*> batch;
        batch.swap(killed);
        for (Tween* tween : batch) tween->FireKillCallbacks();
    }
    std::vector<std::unique_ptr<Tween>> doomed;
    for (auto& slot : roots) {
        if (slot && !slot->isActive) doomed.push_back(std::move(slot));
    }
    std::erase(roots, nullptr);
    for (auto& nested : releasedNested) doomed.push_back(std::move(nested));
    releasedNested.clear();
    hasHoles = false;
    --depth;
}

TweenSystem::OperationScope::OperationScope(TweenSystem& tweenSystem) : system(tweenSystem) {
    ++system.depth;
}

TweenSystem::OperationScope::~OperationScope() {
    if (--system.depth > 0) return;
    if (!system.killed.empty() || system.hasHoles || !system.releasedNested.empty()) {
        system.Flush();
    }
}

TweenerHandle TweenSystem::To(std::function<float()> getter, std::function<void(float)> setter,
                              float endValue, float duration) {
    return MakeValueTween<float>(std::move(getter), std::move(setter), endValue, duration);
}

TweenerHandle TweenSystem::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                              Vector2 endValue, float duration) {
    return MakeValueTween<Vector2>(std::move(getter), std::move(setter), endValue, duration);
}

TweenerHandle TweenSystem::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                              Vector3 endValue, float duration) {
    return MakeValueTween<Vector3>(std::move(getter), std::move(setter), endValue, duration);
}

TweenerHandle TweenSystem::To(std::function<Color()> getter, std::function<void(Color)> setter,
                              Color endValue, float duration) {
    return MakeValueTween<Color>(std::move(getter), std::move(setter), endValue, duration);
}

TweenerHandle TweenSystem::To(std::function<void(float)> setter, float startValue, float endValue,
                              float duration) {
    return MakeValueTween<float>([startValue] { return startValue; }, std::move(setter), endValue,
                                 duration);
}

TweenerHandle TweenSystem::Punch(std::function<Vector3()> getter,
                                 std::function<void(Vector3)> setter, Vector3 punch, float duration,
                                 int vibrato, float elasticity) {
    return MakePathTween(std::move(getter), std::move(setter),
                         MakePunchPath(punch, duration, vibrato, elasticity), Ease::OutQuad,
                         duration);
}

TweenerHandle TweenSystem::Shake(std::function<Vector3()> getter,
                                 std::function<void(Vector3)> setter, float duration,
                                 float strength, int vibrato, float randomness, bool ignoreZAxis,
                                 bool fadeOut, ShakeRandomnessMode mode) {
    TweenPath path = MakeShakePath(duration, {strength, strength, strength}, false, ignoreZAxis,
                                   vibrato, randomness, fadeOut, mode);
    return MakePathTween(std::move(getter), std::move(setter), std::move(path), Ease::Linear,
                         duration);
}

TweenerHandle TweenSystem::Shake(std::function<Vector3()> getter,
                                 std::function<void(Vector3)> setter, float duration,
                                 Vector3 strength, int vibrato, float randomness, bool fadeOut,
                                 ShakeRandomnessMode mode) {
    TweenPath path =
        MakeShakePath(duration, strength, true, false, vibrato, randomness, fadeOut, mode);
    return MakePathTween(std::move(getter), std::move(setter), std::move(path), Ease::Linear,
                         duration);
}

SequenceHandle TweenSystem::CreateSequence() {
    TweenSystem* system = RequireSystem();
    if (system == nullptr) return {};
    return SequenceHandle(&system->Adopt(std::make_unique<Sequence>(*system)));
}

template <class Fn>
int TweenSystem::ForEachMatching(const TweenFilter& filter, Fn&& action) {
    TweenSystem* system = Current();
    if (system == nullptr) return 0;
    OperationScope scope(*system);
    // Actions run callbacks, which may make or kill tweens: walk a snapshot.
    std::vector<Handle<Tween>> snapshot;
    for (auto& slot : system->roots) {
        if (slot && slot->isActive && filter.Matches(*slot)) snapshot.emplace_back(slot.get());
    }
    int count = 0;
    for (const Handle<Tween>& handle : snapshot) {
        Tween* tween = handle.Get();
        if (tween != nullptr && tween->isActive && action(*tween)) ++count;
    }
    return count;
}

int TweenSystem::Kill(const TweenFilter& filter, bool complete) {
    return ForEachMatching(filter, [complete](Tween& tween) {
        tween.Kill(complete);
        return true;
    });
}

int TweenSystem::Complete(const TweenFilter& filter, bool withCallbacks) {
    return ForEachMatching(filter, [withCallbacks](Tween& tween) {
        return tween.CompleteNow(withCallbacks ? TweenUpdateMode::Update : TweenUpdateMode::Goto);
    });
}

int TweenSystem::Pause(const TweenFilter& filter) {
    return ForEachMatching(filter, [](Tween& tween) {
        if (!tween.IsPlaying()) return false;
        tween.Pause();
        return true;
    });
}

int TweenSystem::Play(const TweenFilter& filter) {
    return ForEachMatching(filter, [](Tween& tween) { return tween.PlayNow(); });
}

int TweenSystem::Restart(const TweenFilter& filter, bool includeDelay) {
    return ForEachMatching(filter, [includeDelay](Tween& tween) {
        tween.Restart(includeDelay);
        return true;
    });
}

int TweenSystem::Rewind(const TweenFilter& filter, bool includeDelay) {
    return ForEachMatching(filter, [includeDelay](Tween& tween) {
        tween.Rewind(includeDelay);
        return true;
    });
}

bool TweenSystem::IsTweening(const TweenFilter& filter, bool alsoPlaying) {
    TweenSystem* system = Current();
    if (system == nullptr) return false;
    return std::any_of(system->roots.begin(), system->roots.end(), [&](const auto& slot) {
        return slot && slot->isActive && filter.Matches(*slot) && (!alsoPlaying || slot->isPlaying);
    });
}

int TweenSystem::TotalActiveTweens() {
    TweenSystem* system = Current();
    if (system == nullptr) return 0;
    return static_cast<int>(std::count_if(system->roots.begin(), system->roots.end(),
                                          [](const auto& slot) { return slot && slot->isActive; }));
}

int TweenSystem::TotalPlayingTweens() {
    TweenSystem* system = Current();
    if (system == nullptr) return 0;
    return static_cast<int>(
        std::count_if(system->roots.begin(), system->roots.end(),
                      [](const auto& slot) { return slot && slot->isActive && slot->isPlaying; }));
}

}  // namespace Platform
