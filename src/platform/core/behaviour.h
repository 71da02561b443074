#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/routine.h"
#include "platform/core/tracked_object.h"

namespace Platform {

class GameObject;
class Transform;
struct RoutineState;

/// Frame phases a behaviour can take part in. Per-frame hooks are opt-in: a behaviour that
/// does not ask for a phase costs nothing there.
enum UpdatePhase : unsigned {
    kNoUpdates = 0,
    kFixedUpdate = 1u << 0,
    kUpdate = 1u << 1,
    kLateUpdate = 1u << 2,
};

/// The one base of every component. Lifecycle, in the engine's order:
/// Awake once, the first time the object is active in a loaded scene (even while disabled);
/// OnEnable each time it becomes enabled and active; Start once, before its first update,
/// on a frame in which it is enabled; FixedUpdate / Update / LateUpdate as asked for;
/// OnDisable when it is disabled, switched off or destroyed; OnDestroy at the real removal at
/// the end of the frame, and only if Awake ran.
class Behaviour : public TrackedObject {
public:
    ~Behaviour() override;

    GameObject& gameObject() const { return *owner; }
    Transform& transform() const;

    bool Enabled() const { return isEnabled; }
    /// Disabling stops the per-frame hooks but not the routines.
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return isLive; }
    /// Marked by Destroy; the object still exists until the end of the frame.
    bool IsDestroyed() const { return isDestroyed; }
    /// A UI component: the UI layer asks this of every component it lays out or draws, every
    /// frame, so it is a flag rather than a cast.
    bool IsUIComponent() const { return isUIComponent; }

    /// The engine's text for a component: the object's name and the type, "Name (Ns.Type)".
    std::string DisplayText() const;
    /// The dynamic type's name with its namespace, e.g. "Brolt.SplashState".
    std::string TypeName() const;

    /// Runs `routine` at once up to its first wait. Not allowed while the object is off: the
    /// routine is dropped with an error line and a null id is returned.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();
    bool IsRoutineRunning(RoutineId id) const;

protected:
    /// Call from the constructor to take part in per-frame phases.
    void ReceiveUpdates(unsigned phases) { updatePhases = phases; }
    /// For the UI layer's base class only: on when made, off again as it goes, so a component
    /// half taken down is no longer read as UI.
    void MarkAsUIComponent(bool isUI) { isUIComponent = isUI; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Engine;
    friend class BehaviourPhaseList;
    friend class RoutineScheduler;
    friend void Destroy(Behaviour& component);
    friend void Destroy(GameObject& object);

    /// Brings the hooks in line with the object's state: Awake, OnEnable or OnDisable as due.
    void Refresh();
    void RunStart();
    void RunOnDestroy();
    bool ShouldBeLive() const;
    bool IsObjectLive() const;

    GameObject* owner = nullptr;
    unsigned updatePhases = kNoUpdates;
    bool isEnabled = true;
    bool isAwake = false;
    bool isInAwake = false;
    bool isLive = false;
    bool isStarted = false;
    bool isDestroyed = false;
    bool isStartScheduled = false;
    bool isUIComponent = false;
    int phaseSlots[3] = {-1, -1, -1};
    std::vector<RoutineState*> routines;
};

}  // namespace Platform
