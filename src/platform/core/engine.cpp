#include "platform/core/engine.h"

#include <algorithm>
#include <cassert>

#include "platform/core/engine_system.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace Platform {

// Not run state: set and cleared by the lifetime of the one it points at.
Engine* Engine::current = nullptr;

void BehaviourPhaseList::Add(Behaviour& behaviour) {
    behaviour.phaseSlots[phase] = static_cast<int>(entries.size());
    entries.push_back(&behaviour);
}

void BehaviourPhaseList::Remove(Behaviour& behaviour) {
    int slot = behaviour.phaseSlots[phase];
    if (slot < 0) return;
    entries[slot] = nullptr;
    behaviour.phaseSlots[phase] = -1;
    hasHoles = true;
}

void BehaviourPhaseList::Compact() {
    size_t write = 0;
    for (size_t read = 0; read < entries.size(); ++read) {
        Behaviour* behaviour = entries[read];
        if (behaviour == nullptr) continue;
        behaviour->phaseSlots[phase] = static_cast<int>(write);
        entries[write++] = behaviour;
    }
    entries.resize(write);
    hasHoles = false;
}

Engine::Engine() = default;

Engine::~Engine() = default;

Engine& Engine::Boot() {
    assert(current == nullptr && "Engine::Boot called twice; call Engine::Shutdown first");
    if (current != nullptr) return *current;
    Time::Reset();
    current = new Engine();
    current->liveObjectsAtBoot = TrackedObject::LiveCount();
    return *current;
}

void Engine::Shutdown() {
    if (current == nullptr) return;
    current->FlushDestroys();
    current->scenes.UnloadAll();
    current->pendingStarts.clear();
    int leaked = TrackedObject::LiveCount() - current->liveObjectsAtBoot;
    delete current;
    current = nullptr;
    if (leaked > 0) {
        LOG_ERROR("engine", std::to_string(leaked) + " engine objects outlived the shutdown");
    }
}

bool Engine::IsBooted() { return current != nullptr; }

Engine& Engine::Current() {
    assert(current != nullptr && "no engine: call Engine::Boot first");
    return *current;
}

void Engine::AddSystem(EngineSystem& system) { systems.push_back(&system); }

void Engine::RemoveSystem(EngineSystem& system) { std::erase(systems, &system); }

void Engine::OnBehaviourLive(Behaviour& behaviour) {
    if (behaviour.updatePhases & kFixedUpdate) fixedUpdates.Add(behaviour);
    if (behaviour.updatePhases & kUpdate) updates.Add(behaviour);
    if (behaviour.updatePhases & kLateUpdate) lateUpdates.Add(behaviour);
    if (!behaviour.isStarted && !behaviour.isStartScheduled) {
        behaviour.isStartScheduled = true;
        pendingStarts.emplace_back(&behaviour);
    }
}

void Engine::OnBehaviourDead(Behaviour& behaviour) {
    fixedUpdates.Remove(behaviour);
    updates.Remove(behaviour);
    lateUpdates.Remove(behaviour);
}

void Engine::RunPendingStarts() {
    // A Start may enable more behaviours; they start in this same run.
    while (!pendingStarts.empty()) {
        std::vector<Handle<Behaviour>> batch;
        batch.swap(pendingStarts);
        for (auto& handle : batch) {
            if (Behaviour* behaviour = handle.Get()) behaviour->RunStart();
        }
    }
}

void Engine::QueueDestroy(GameObject& object) { pendingObjectDestroys.push_back(object.Id()); }

void Engine::QueueDestroy(Behaviour& component) {
    pendingComponentDestroys.push_back(component.Id());
}

void Engine::FlushDestroys() {
    // A target may be gone already: freed with a destroyed ancestor earlier in the batch, or with
    // its scene when a load ran between the Destroy call and this flush
    // (GameObjectTest.DestroyBetweenFramesSurvivesASceneChangeInTheNextFrame).
    while (!pendingObjectDestroys.empty() || !pendingComponentDestroys.empty()) {
        std::vector<ObjectId> componentBatch;
        componentBatch.swap(pendingComponentDestroys);
        for (ObjectId id : componentBatch) {
            auto* component = static_cast<Behaviour*>(TrackedObject::Find(id));
            if (component == nullptr) continue;
            component->RunOnDestroy();
            component->gameObject().RemoveComponent(*component);
        }
        std::vector<ObjectId> objectBatch;
        objectBatch.swap(pendingObjectDestroys);
        for (ObjectId id : objectBatch) {
            auto* object = static_cast<GameObject*>(TrackedObject::Find(id));
            if (object == nullptr) continue;
            // Hooks first, while the object still has its parent and world pose
            // (GameObjectTest.OnDestroyStillSeesTheObjectInItsPlace).
            object->RunOnDestroyRecursive();
            std::unique_ptr<GameObject> owned = object->DetachFromOwner();
        }
    }
}

void Engine::RunFrame(float unscaledSeconds) {
    Time::BeginFrame(unscaledSeconds);
    if (isInitialised) {
        scenes.ProcessPendingLoads();
    } else {
        scenes.ProcessInitialLoads();
        isInitialised = true;
    }
    RunPendingStarts();
    for (EngineSystem* system : systems) system->OnFrameStart();

    while (Time::BeginFixedStepIfDue()) {
        RunPendingStarts();
        fixedUpdates.ForEach([](Behaviour& behaviour) { behaviour.FixedUpdate(); });
        for (EngineSystem* system : systems) system->OnFixedStep();
        routines.RunFixedUpdatePass();
        Time::EndFixedStep();
    }

    for (EngineSystem* system : systems) system->OnBeforeUpdate();
    RunPendingStarts();
    updates.ForEach([](Behaviour& behaviour) { behaviour.Update(); });
    routines.RunFramePass();
    for (EngineSystem* system : systems) system->OnBeforeLateUpdate();
    RunPendingStarts();
    lateUpdates.ForEach([](Behaviour& behaviour) { behaviour.LateUpdate(); });
    FlushDestroys();

    for (EngineSystem* system : systems) system->OnRender();
    routines.RunEndOfFramePass();
    FlushDestroys();
}

}  // namespace Platform
