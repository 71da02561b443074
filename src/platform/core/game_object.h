#pragma once

#include <cassert>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/tracked_object.h"
#include "platform/core/transform.h"

namespace Platform {

class Scene;
class GameObject;

/// Builds an object tree: the template's content.
using Template = std::function<void(GameObject& root)>;

/// An object of a scene: a name, an own active flag, a transform, components and children.
/// It owns its children and components. Objects outside a loaded scene (a template being
/// built, a scene being built) run no hooks until they join one.
class GameObject final : public TrackedObject {
public:
    explicit GameObject(std::string objectName);
    ~GameObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string objectName) { name = std::move(objectName); }

    bool ActiveSelf() const { return isActiveSelf; }
    /// Own flag and every ancestor's flag on.
    bool ActiveInHierarchy() const;
    /// Switching off ends the routines of every behaviour below and stops their hooks.
    void SetActive(bool active);
    /// Marked by Destroy (this object or an ancestor); removed at the end of the frame.
    bool IsDestroyed() const { return isDestroyed; }

    Transform& transform() { return ownTransform; }
    const Transform& transform() const { return ownTransform; }

    Scene* GetScene() const { return scene; }
    GameObject* Parent() const { return parent; }
    size_t ChildCount() const { return children.size(); }
    GameObject& Child(size_t index) const { return *children[index]; }
    /// First child with that name, or null.
    GameObject* FindChild(std::string_view childName) const;

    /// A new, empty, active child.
    GameObject& CreateChild(std::string childName);
    /// Moves this object under `newParent` (null: a root of its scene). Keeps local values.
    /// Under a destroyed parent it is switched off at once and removed with that parent.
    void SetParent(GameObject* newParent);

    /// Adds a component; if the object is live, its Awake and OnEnable run before this returns.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    size_t ComponentCount() const { return components.size(); }
    Behaviour& ComponentAt(size_t index) const { return *components[index]; }

private:
    friend class Scene;
    friend class Engine;
    friend void Destroy(GameObject& object);
    friend void Destroy(Behaviour& component);
    friend GameObject& Instantiate(const Template& objectTemplate, GameObject* parent,
                                   std::string objectName);

    Behaviour& AttachComponent(std::unique_ptr<Behaviour> component);
    /// Frees the component; its OnDestroy must have run.
    void RemoveComponent(Behaviour& component);
    std::unique_ptr<GameObject> DetachChild(GameObject& child);
    /// Takes this object from its parent or its scene; null if it has neither.
    std::unique_ptr<GameObject> DetachFromOwner();
    void AdoptChild(std::unique_ptr<GameObject> child);
    void SetSceneRecursive(Scene* newScene);
    /// Re-evaluates hooks of every behaviour in this subtree, parents first.
    void RefreshHierarchy();
    void MarkDestroyedRecursive();
    /// OnDisable for every live behaviour below, children before parents.
    void DisableForTeardown();
    void RunOnDestroyRecursive();
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive, bool stopAtFirst) const;

    std::string name;
    bool isActiveSelf = true;
    bool isDestroyed = false;
    GameObject* parent = nullptr;
    Scene* scene = nullptr;
    Transform ownTransform;
    std::vector<std::unique_ptr<Behaviour>> components;
    std::vector<std::unique_ptr<GameObject>> children;
};

/// Builds a new object from `objectTemplate` under `parent` (or as a root of the active scene)
/// and only then lets it join: its behaviours get Awake and OnEnable inside this call when it is
/// active, Start before their first update.
GameObject& Instantiate(const Template& objectTemplate, GameObject* parent = nullptr,
                        std::string objectName = "Object");
/// The same, returning the component of type T on the new root (it must have one).
template <class T>
T& Instantiate(const Template& objectTemplate, GameObject* parent,
               std::string objectName = "Object");

/// Marks an object (and its children) or a component for removal at the end of the frame.
/// OnDisable runs at once, OnDestroy at the removal.
void Destroy(GameObject& object);
void Destroy(Behaviour& component);
/// Moves a root object into the scene that survives scene changes, with its children and
/// routines and without hooks. Refused (a warning) for a child or a destroyed object.
void DontDestroyOnLoad(GameObject& object);

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Behaviour, T>, "components derive from Behaviour");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& reference = *component;
    AttachComponent(std::move(component));
    return reference;
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& component : components) {
        if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
    }
    return nullptr;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& found, bool includeInactive,
                                   bool stopAtFirst) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (auto& component : components) {
        if (auto* typed = dynamic_cast<T*>(component.get())) {
            found.push_back(typed);
            if (stopAtFirst) return;
        }
    }
    for (auto& child : children) {
        child->CollectInChildren(found, includeInactive, stopAtFirst);
        if (stopAtFirst && !found.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, false);
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* object = this; object != nullptr; object = object->parent) {
        if (T* component = object->GetComponent<T>()) return component;
    }
    return nullptr;
}

template <class T>
T& Instantiate(const Template& objectTemplate, GameObject* parent, std::string objectName) {
    GameObject& object = Instantiate(objectTemplate, parent, std::move(objectName));
    T* component = object.GetComponent<T>();
    assert(component != nullptr && "the template does not build the component asked for");
    return *component;
}

}  // namespace Platform
