#include "platform/core/scene_manager.h"

#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace Platform {
namespace {

// An asynchronous load reports 0.9 after one frame and activates on the next.
constexpr float kLoadedProgress = 0.9f;
// Scenes that keep loading one another from Awake would never let the first frame begin
// (InitialLoadTest.SceneThatReloadsItselfFromAwakeDoesNotHoldUpTheFirstFrame).
constexpr int kMaxInitialLoads = 16;

}  // namespace

SceneManager::SceneManager() : persistentScene(std::make_unique<Scene>("DontDestroyOnLoad")) {
    persistentScene->isLoaded = true;
}

SceneManager::~SceneManager() { UnloadAll(); }

void SceneManager::RegisterScene(const std::string& name, SceneBuilder builder) {
    builders[name] = std::move(builder);
}

bool SceneManager::HasScene(const std::string& name) const { return builders.contains(name); }

bool SceneManager::IsLoadable(const std::string& name) const {
    if (HasScene(name)) return true;
    // Refused at the request: reporting a load that cannot happen as done would send callers on
    // as if it had (SceneManagerTest.UnknownSceneIsRefusedAndTheOldSceneStays).
    LOG_ERROR("engine", "Scene '" + name + "' couldn't be loaded: it is not registered");
    return false;
}

void SceneManager::LoadScene(const std::string& name) {
    if (!IsLoadable(name)) return;
    pending.push_back({name, std::make_shared<AsyncOperation>(), false, 0});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto operation = std::make_shared<AsyncOperation>();
    if (IsLoadable(name)) pending.push_back({name, operation, true, 0});
    return operation;
}

void SceneManager::ProcessPendingLoads() {
    // Only the front operation progresses; later ones queue behind it. Requests made by the
    // scenes loaded here wait for the next frame, as every load does
    // (SceneManagerTest.LoadRequestedWhileASceneLoadsWaitsForTheNextFrame).
    size_t requestsDue = pending.size();
    while (requestsDue > 0) {
        PendingLoad& load = pending.front();
        if (load.isAsync) {
            load.framesWaited += 1;
            if (load.framesWaited == 1 || !load.operation->allowSceneActivation) {
                load.operation->progress = kLoadedProgress;
                return;
            }
        }
        PendingLoad done = std::move(load);
        pending.erase(pending.begin());
        requestsDue -= 1;
        Activate(done.name);
        done.operation->progress = 1.0f;
        done.operation->isDone = true;
        if (done.isAsync) return;
    }
}

void SceneManager::ProcessInitialLoads() {
    int loads = 0;
    while (!pending.empty()) {
        PendingLoad& load = pending.front();
        if (load.isAsync && !load.operation->allowSceneActivation) {
            // Loaded but held: the frame loop activates it once allowed, like any held load.
            load.framesWaited = 1;
            load.operation->progress = kLoadedProgress;
            return;
        }
        if (loads == kMaxInitialLoads) {
            LOG_ERROR("engine", "scenes kept loading one another during start-up; '" + load.name +
                                    "' and the loads after it wait for the frame loop");
            return;
        }
        loads += 1;
        PendingLoad done = std::move(load);
        pending.erase(pending.begin());
        Activate(done.name);
        done.operation->progress = 1.0f;
        done.operation->isDone = true;
    }
}

void SceneManager::Activate(const std::string& name) {
    auto builder = builders.find(name);
    if (builder == builders.end()) {
        LOG_ERROR("engine", "Scene '" + name + "' couldn't be loaded: it is not registered");
        return;
    }
    if (activeScene) {
        std::string oldName = activeScene->Name();
        activeScene->Unload();
        activeScene.reset();
        sceneUnloaded.Invoke(oldName);
    }
    activeScene = std::make_unique<Scene>(name);
    builder->second(*activeScene);
    activeScene->CompleteLoad();
    sceneLoaded.Invoke(name);
}

void SceneManager::UnloadAll() {
    pending.clear();
    if (activeScene) {
        activeScene->Unload();
        activeScene.reset();
    }
    if (persistentScene) persistentScene->Unload();
    persistentScene->isLoaded = true;
}

}  // namespace Platform
