#pragma once

#include <typeindex>

#include "framework/base/mono_parent.h"
#include "platform/core/game_object.h"

namespace Ondel {

/// The store of the singletons' instances, one per type. It empties at every boot.
class SingletonRegistry {
public:
    /// The live instance stored for `type`, or null (never stored, or destroyed since).
    static MonoParent* Find(std::type_index type);
    static void Store(std::type_index type, MonoParent& instance);
};

/// One scene-surviving instance per component type. The first copy created becomes `Instance`
/// and moves to the scene that survives scene changes; a later copy destroys its whole object
/// as it is created, so the first one stays.
template <class T>
class SingletonMono : public MonoParent {
public:
    /// The stored instance; null before the first one is created. It never creates one.
    static T* Instance() { return static_cast<T*>(SingletonRegistry::Find(typeid(T))); }

protected:
    /// The creation hook. Subclasses that override it call this first.
    void Awake() override;
};

template <class T>
void SingletonMono<T>::Awake() {
    MonoParent* stored = SingletonRegistry::Find(typeid(T));
    if (stored == nullptr) {
        SingletonRegistry::Store(typeid(T), *this);
        Platform::DontDestroyOnLoad(gameObject());
    } else if (stored != this) {
        Platform::Destroy(gameObject());
    }
}

}  // namespace Ondel
