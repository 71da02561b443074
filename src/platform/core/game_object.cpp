#include "platform/core/game_object.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace Platform {

GameObject::GameObject(std::string objectName) : name(std::move(objectName)), ownTransform(*this) {}

GameObject::~GameObject() {
    // Children first, then components, so that no component outlives the objects below it.
    children.clear();
    components.clear();
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* object = this; object != nullptr; object = object->parent) {
        if (!object->isActiveSelf) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (isActiveSelf == active) return;
    isActiveSelf = active;
    // Children below an inactive parent do not change state.
    if (parent != nullptr && !parent->ActiveInHierarchy()) return;
    RefreshHierarchy();
}

void GameObject::RefreshHierarchy() {
    // Hooks may add components or children; visit what exists now and re-check as we go.
    for (size_t i = 0; i < components.size(); ++i) components[i]->Refresh();
    std::vector<GameObject*> snapshot;
    snapshot.reserve(children.size());
    for (auto& child : children) snapshot.push_back(child.get());
    for (GameObject* child : snapshot) {
        if (child->parent != this || !child->isActiveSelf) continue;
        child->RefreshHierarchy();
    }
}

GameObject* GameObject::FindChild(std::string_view childName) const {
    for (auto& child : children) {
        if (child->name == childName) return child.get();
    }
    return nullptr;
}

GameObject& GameObject::CreateChild(std::string childName) {
    auto child = std::make_unique<GameObject>(std::move(childName));
    GameObject& reference = *child;
    AdoptChild(std::move(child));
    return reference;
}

void GameObject::AdoptChild(std::unique_ptr<GameObject> child) {
    child->parent = this;
    child->SetSceneRecursive(scene);
    // It will be freed with this object at the end of the frame, so it is switched off now like
    // the rest (GameObjectTest.ObjectMovedUnderADestroyedParentIsSwitchedOffAndGoesWithIt).
    if (isDestroyed) child->MarkDestroyedRecursive();
    GameObject& reference = *child;
    children.push_back(std::move(child));
    reference.RefreshHierarchy();
}

std::unique_ptr<GameObject> GameObject::DetachChild(GameObject& child) {
    auto it = std::find_if(children.begin(), children.end(),
                           [&child](const auto& owned) { return owned.get() == &child; });
    if (it == children.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    children.erase(it);
    owned->parent = nullptr;
    return owned;
}

std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    if (parent != nullptr) return parent->DetachChild(*this);
    if (scene != nullptr) return scene->DetachRoot(*this);
    return nullptr;
}

void GameObject::SetParent(GameObject* newParent) {
    if (newParent == parent) return;
    for (GameObject* above = newParent; above != nullptr; above = above->parent) {
        if (above == this) {
            LOG_ERROR("engine", "cannot parent '" + name + "' under its own child");
            return;
        }
    }
    if (newParent == nullptr && scene == nullptr) {
        // Detaching would free it: a template's object has no scene to be a root of yet
        // (GameObjectTest.TemplateChildWithoutASceneCannotBecomeARoot).
        LOG_ERROR("engine", "'" + name + "' has no scene to become a root of");
        return;
    }
    std::unique_ptr<GameObject> self = DetachFromOwner();
    if (!self) {
        LOG_ERROR("engine", "'" + name + "' has no owner to move it from");
        return;
    }
    if (newParent != nullptr) {
        newParent->AdoptChild(std::move(self));
    } else if (scene != nullptr) {
        scene->AdoptRoot(std::move(self));
    }
}

void GameObject::SetSceneRecursive(Scene* newScene) {
    scene = newScene;
    for (auto& child : children) child->SetSceneRecursive(newScene);
}

Behaviour& GameObject::AttachComponent(std::unique_ptr<Behaviour> component) {
    component->owner = this;
    if (isDestroyed) component->isDestroyed = true;
    Behaviour& reference = *component;
    components.push_back(std::move(component));
    reference.Refresh();
    return reference;
}

void GameObject::RemoveComponent(Behaviour& component) {
    auto it = std::find_if(components.begin(), components.end(),
                           [&component](const auto& owned) { return owned.get() == &component; });
    if (it == components.end()) return;
    std::unique_ptr<Behaviour> owned = std::move(*it);
    components.erase(it);
}

void GameObject::MarkDestroyedRecursive() {
    isDestroyed = true;
    for (auto& component : components) component->isDestroyed = true;
    for (auto& child : children) child->MarkDestroyedRecursive();
}

// Hooks may add components or children while these walk the tree, so they index instead of
// holding iterators (BehaviourLifecycleTest.HooksMayAddToAnObjectThatIsBeingTornDown).

void GameObject::DisableForTeardown() {
    for (size_t i = 0; i < children.size(); ++i) children[i]->DisableForTeardown();
    for (size_t i = 0; i < components.size(); ++i) components[i]->Refresh();
}

void GameObject::RunOnDestroyRecursive() {
    // Parent before child, components in order.
    for (size_t i = 0; i < components.size(); ++i) components[i]->RunOnDestroy();
    for (size_t i = 0; i < children.size(); ++i) children[i]->RunOnDestroyRecursive();
}

GameObject& Instantiate(const Template& objectTemplate, GameObject* parent,
                        std::string objectName) {
    auto object = std::make_unique<GameObject>(std::move(objectName));
    GameObject& reference = *object;
    // Built detached, so no hook runs on a half-built tree.
    if (objectTemplate) objectTemplate(reference);
    if (parent != nullptr) {
        parent->AdoptChild(std::move(object));
    } else {
        Scene* scene = Engine::Current().Scenes().ActiveScene();
        if (scene == nullptr) scene = &Engine::Current().Scenes().PersistentScene();
        scene->AdoptRoot(std::move(object));
    }
    return reference;
}

void Destroy(GameObject& object) {
    if (object.isDestroyed) return;
    object.MarkDestroyedRecursive();
    // Every object below, inactive ones included: their routines end too. Parents first.
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* current = stack.back();
        stack.pop_back();
        for (size_t i = 0; i < current->components.size(); ++i) current->components[i]->Refresh();
        for (auto& child : current->children) stack.push_back(child.get());
    }
    Engine::Current().QueueDestroy(object);
}

void Destroy(Behaviour& component) {
    if (component.isDestroyed) return;
    component.isDestroyed = true;
    component.Refresh();
    Engine::Current().QueueDestroy(component);
}

void DontDestroyOnLoad(GameObject& object) {
    if (object.Parent() != nullptr) {
        LOG_WARNING("engine", "DontDestroyOnLoad only works for root objects: '" + object.Name() +
                                  "'");
        return;
    }
    if (object.IsDestroyed()) {
        LOG_WARNING("engine", "DontDestroyOnLoad of '" + object.Name() + "', already destroyed");
        return;
    }
    Scene& persistent = Engine::Current().Scenes().PersistentScene();
    Scene* from = object.GetScene();
    if (from == &persistent || from == nullptr) return;
    std::unique_ptr<GameObject> owned = from->DetachRoot(object);
    if (from->IsLoaded()) {
        // Loaded to loaded changes no hook state. Refreshing here would run OnEnable inside the
        // Awake that called us (BehaviourLifecycleTest.AwakeThatKeepsItsObject...).
        persistent.AdoptRootAsIs(std::move(owned));
    } else {
        persistent.AdoptRoot(std::move(owned));
    }
}

}  // namespace Platform
