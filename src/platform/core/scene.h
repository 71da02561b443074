#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class GameObject;

/// A set of root objects. While a scene is being built it is not loaded and its objects run
/// no hooks; when loading completes every object gets Awake and OnEnable before any Start.
class Scene {
public:
    explicit Scene(std::string sceneName);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name; }
    bool IsLoaded() const { return isLoaded; }

    /// A new, empty, active root object.
    GameObject& CreateGameObject(std::string objectName);
    size_t RootCount() const { return roots.size(); }
    GameObject& Root(size_t index) const { return *roots[index]; }
    /// First root object with that name, or null.
    GameObject* FindRoot(std::string_view objectName) const;

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Engine;
    friend void DontDestroyOnLoad(GameObject& object);
    friend GameObject& Instantiate(const std::function<void(GameObject&)>& objectTemplate,
                                   GameObject* parent, std::string objectName);

    void AdoptRoot(std::unique_ptr<GameObject> object);
    /// Adopts without re-evaluating hooks: for a move between two loaded scenes.
    void AdoptRootAsIs(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> DetachRoot(GameObject& object);
    /// Marks the scene loaded and runs Awake and OnEnable on every object.
    void CompleteLoad();
    /// OnDisable on every live behaviour, then OnDestroy, then the objects are freed.
    void Unload();

    std::string name;
    bool isLoaded = false;
    bool isUnloading = false;
    std::vector<std::unique_ptr<GameObject>> roots;
};

}  // namespace Platform
