#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/core/event.h"

namespace Platform {

class Scene;

/// Fills a new scene with its objects.
using SceneBuilder = std::function<void(Scene& scene)>;

/// Progress of an asynchronous scene load. `IsDone` turns true in the frame the new scene is
/// activated, never in the frame of the request (except for a request made during the player's
/// initialisation, which finishes in it).
class AsyncOperation {
public:
    float Progress() const { return progress; }
    bool IsDone() const { return isDone; }
    /// While false, the load stops at progress 0.9 and the old scene stays.
    bool AllowSceneActivation() const { return allowSceneActivation; }
    void SetAllowSceneActivation(bool allow) { allowSceneActivation = allow; }

private:
    friend class SceneManager;
    float progress = 0.0f;
    bool isDone = false;
    bool allowSceneActivation = true;
};

/// Scenes by name, loaded in single mode: the new scene replaces every loaded scene except the
/// one of objects that survive scene changes.
class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;

    /// Loads at the start of the next frame; a load asked for while a scene loads waits for the
    /// frame after, except during the player's initialisation (see ProcessInitialLoads). An
    /// unregistered name is refused with an error line.
    void LoadScene(const std::string& name);
    /// Loads over the next frames while the current scene keeps running; asked for during the
    /// player's initialisation, it finishes there. For an unregistered name nothing loads (an
    /// error line) and the operation never reports done.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

    /// The scene loaded last; null before the first load.
    Scene* ActiveScene() const { return activeScene.get(); }
    Scene& PersistentScene() const { return *persistentScene; }

    /// Raised after the new scene's Awake and OnEnable, before its Start.
    Event<const std::string&> sceneLoaded;
    /// Raised after the old scene's OnDisable and OnDestroy.
    Event<const std::string&> sceneUnloaded;

    /// Frame loop side: carries out due loads. Called at the start of every frame after the first.
    void ProcessPendingLoads();
    /// The player's initialisation, at the start of the first frame before any Start: every
    /// queued load lands, asynchronous ones included, and so do the loads the new scenes ask for
    /// while they load (a first scene's Awake that loads the next one). An asynchronous load
    /// whose activation is not allowed stops the flush and goes on in the frames after.
    void ProcessInitialLoads();
    /// Unloads everything, persistent objects included. Called at shutdown.
    void UnloadAll();

private:
    struct PendingLoad {
        std::string name;
        std::shared_ptr<AsyncOperation> operation;
        bool isAsync = false;
        int framesWaited = 0;
    };

    bool IsLoadable(const std::string& name) const;
    void Activate(const std::string& name);

    std::map<std::string, SceneBuilder> builders;
    std::unique_ptr<Scene> activeScene;
    std::unique_ptr<Scene> persistentScene;
    std::vector<PendingLoad> pending;
};

}  // namespace Platform
