#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace Platform {
Scene::Scene(std::string sceneName) : name(std::move(sceneName)) {}

Scene::~Scene() { Unload(); }

GameObject& Scene::CreateGameObject(std::string objectName) {
    auto object = std::make_unique<GameObject>(std::move(objectName));
    GameObject& reference = *object;
    AdoptRoot(std::move(object));
    return reference;
}

GameObject* Scene::FindRoot(std::string_view objectName) const {
    for (auto& root : roots) {
        if (root->Name() == objectName) return root.get();
    }
    return nullptr;
}

void Scene::AdoptRoot(std::unique_ptr<GameObject> object) {
    // What a teardown hook creates in a closing scene closes with it, unwoken
    // (SceneManagerTest.ObjectsCreatedByTeardownHooksDoNotOutliveTheScene).
    if (isUnloading) object->MarkDestroyedRecursive();
    GameObject& reference = *object;
    AdoptRootAsIs(std::move(object));
    if (isLoaded) reference.RefreshHierarchy();
}

void Scene::AdoptRootAsIs(std::unique_ptr<GameObject> object) {
    object->parent = nullptr;
    object->SetSceneRecursive(this);
    roots.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::DetachRoot(GameObject& object) {
    auto it = std::find_if(roots.begin(), roots.end(),
                           [&object](const auto& owned) { return owned.get() == &object; });
    if (it == roots.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots.erase(it);
    return owned;
}

void Scene::CompleteLoad() {
    isLoaded = true;
    // Awake and OnEnable of one behaviour come as a pair; every object gets both before any
    // Start, which the frame loop runs afterwards.
    // Roots that an earlier Awake moved on (to the persistent scene, say) still get theirs.
    std::vector<GameObject*> snapshot;
    for (auto& root : roots) snapshot.push_back(root.get());
    for (GameObject* root : snapshot) {
        if (root->ActiveSelf()) root->RefreshHierarchy();
    }
}

void Scene::Unload() {
    if (roots.empty()) {
        isLoaded = false;
        return;
    }
    // All OnDisable calls first (through the destroy mark), then all OnDestroy, then free.
    // Hooks may add roots meanwhile, hence indices.
    isUnloading = true;
    for (size_t i = 0; i < roots.size(); ++i) {
        GameObject& root = *roots[i];
        root.MarkDestroyedRecursive();
        root.DisableForTeardown();
    }
    for (size_t i = 0; i < roots.size(); ++i) roots[i]->RunOnDestroyRecursive();
    isLoaded = false;
    roots.clear();
    isUnloading = false;
}

}  // namespace Platform
