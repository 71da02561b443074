#pragma once

#include <memory>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/scene_manager.h"

namespace Platform {

class EngineSystem;
class GameObject;

/// Behaviours taking part in one frame phase, in the order they were enabled. Behaviours
/// enabled during a pass join at the next pass.
class BehaviourPhaseList {
public:
    explicit BehaviourPhaseList(int phaseIndex) : phase(phaseIndex) {}
    void Add(Behaviour& behaviour);
    void Remove(Behaviour& behaviour);
    template <class Fn>
    void ForEach(Fn&& visit);
    size_t Size() const { return entries.size(); }

private:
    void Compact();
    int phase;
    std::vector<Behaviour*> entries;
    bool hasHoles = false;
};

/// The frame loop and the state behind objects, scenes and routines. One engine is booted at
/// a time; Shutdown removes every object and leaves nothing for the next Boot.
class Engine {
public:
    static Engine& Boot();
    static void Shutdown();
    static bool IsBooted();
    static Engine& Current();

    /// One frame, in the engine's order: scene loads, Start, fixed steps (FixedUpdate, physics,
    /// contacts, fixed-step routines), Update, routines, LateUpdate, destroys, render, end-of-frame
    /// routines, destroys. The first frame after Boot begins with the player's initialisation,
    /// which carries out every queued load (SceneManager::ProcessInitialLoads).
    void RunFrame(float unscaledSeconds);

    SceneManager& Scenes() { return scenes; }
    RoutineScheduler& Routines() { return routines; }

    /// Systems are not owned and must be removed before they go.
    void AddSystem(EngineSystem& system);
    void RemoveSystem(EngineSystem& system);

    // Object side. Only the engine's own classes call these.
    void OnBehaviourLive(Behaviour& behaviour);
    void OnBehaviourDead(Behaviour& behaviour);
    void QueueDestroy(GameObject& object);
    void QueueDestroy(Behaviour& component);
    /// Runs Start for behaviours that became live since the last run.
    void RunPendingStarts();
    void FlushDestroys();

private:
    Engine();
    ~Engine();

    SceneManager scenes;
    RoutineScheduler routines;
    BehaviourPhaseList fixedUpdates{0};
    BehaviourPhaseList updates{1};
    BehaviourPhaseList lateUpdates{2};
    std::vector<Handle<Behaviour>> pendingStarts;
    // Ids, not pointers: a scene change may free a marked object before the flush.
    std::vector<ObjectId> pendingObjectDestroys;
    std::vector<ObjectId> pendingComponentDestroys;
    std::vector<EngineSystem*> systems;
    int liveObjectsAtBoot = 0;
    bool isInitialised = false;

    static Engine* current;
};

template <class Fn>
void BehaviourPhaseList::ForEach(Fn&& visit) {
    size_t end = entries.size();
    for (size_t i = 0; i < end; ++i) {
        Behaviour* behaviour = entries[i];
        if (behaviour != nullptr && behaviour->isStarted) visit(*behaviour);
    }
    if (hasHoles) Compact();
}

}  // namespace Platform
