#include "platform/core/engine.h"

#include <algorithm>
#include <cassert>

#include "platform/core/engine_system.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace Platform {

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

void Engine::QueueDestroy(GameObject& object) { pendingObjectDestroys.push_back(&object); }

void Engine::QueueDestroy(Behaviour& component) { pendingComponentDestroys.push_back(&component); }

void Engine::FlushDestroys() {
    while (!pendingObjectDestroys.empty() || !pendingComponentDestroys.empty()) {
        std::vector<Behaviour*> componentBatch;
        componentBatch.swap(pendingComponentDestroys);
        for (Behaviour* component : componentBatch) {
            // Its object may already be gone with an earlier object destroy of this batch.
            if (!TrackedObject::IsAlive(component->Id())) continue;
            component->gameObject().RemoveComponent(*component);
        }
        std::vector<ObjectId> objectBatch;
        for (GameObject* object : pendingObjectDestroys) objectBatch.push_back(object->Id());
        pendingObjectDestroys.clear();
        for (ObjectId id : objectBatch) {
            auto* object = static_cast<GameObject*>(TrackedObject::Find(id));
            if (object == nullptr) continue;  // removed with a destroyed ancestor
            std::unique_ptr<GameObject> owned;
            if (object->Parent() != nullptr) {
                owned = object->Parent()->DetachChild(*object);
            } else if (object->GetScene() != nullptr) {
                owned = object->GetScene()->DetachRoot(*object);
            }
            object->RunOnDestroyRecursive();
        }
    }
}

void Engine::RunFrame(float unscaledSeconds) {
    Time::BeginFrame(unscaledSeconds);
    scenes.ProcessPendingLoads();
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
