#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace Brolt {

/// The pool pattern: a stock of inactive copies of a template, created as children of the
/// pool's object when the pool starts; a free item is one whose own active flag is off. Items
/// are never destroyed: the pool only grows, by one when every item is busy.
template <class T>
class PooledSpawner : public Platform::Behaviour {
public:
    /// Every item ever created, in creation order.
    std::vector<T*> pool;
    int initialPoolCapacity = 10;

    /// Creates `initialPoolCapacity` inactive items.
    void CreatePool();
    /// The first item in list order whose own flag is off, else a new one. The item comes back
    /// inactive; the caller switches it on before the next request.
    T* GetObjectFromPool();
    /// One more inactive item, appended to `pool`.
    T* AddNewObjectToPool();
    /// Switches `item` off; it need not belong to this pool.
    void AddObjectBackToPool(T* item);
    /// A new list of the items active in the scene (own flag and the pool's object on).
    std::vector<T*> GetActiveObjectsList() const;
    /// Switches every item off. Items keep their state until their next launch.
    void ResetPool();

protected:
    void Start() override { CreatePool(); }
    /// The template the items are built from.
    virtual const Platform::Template& ItemTemplate() const = 0;
};

template <class T>
void PooledSpawner<T>::CreatePool() {
    for (int i = 0; i < initialPoolCapacity; ++i) AddNewObjectToPool();
}

template <class T>
T* PooledSpawner<T>::GetObjectFromPool() {
    for (T* item : pool) {
        if (!item->gameObject().ActiveSelf()) return item;
    }
    return AddNewObjectToPool();
}

template <class T>
T* PooledSpawner<T>::AddNewObjectToPool() {
    T& item = Platform::Instantiate<T>(ItemTemplate(), &gameObject(), gameObject().Name() + "Item");
    item.gameObject().SetActive(false);
    pool.push_back(&item);
    return &item;
}

template <class T>
void PooledSpawner<T>::AddObjectBackToPool(T* item) {
    if (item != nullptr) item->gameObject().SetActive(false);
}

template <class T>
std::vector<T*> PooledSpawner<T>::GetActiveObjectsList() const {
    std::vector<T*> active;
    for (T* item : pool) {
        if (item->gameObject().ActiveInHierarchy()) active.push_back(item);
    }
    return active;
}

template <class T>
void PooledSpawner<T>::ResetPool() {
    for (T* item : pool) item->gameObject().SetActive(false);
}

}  // namespace Brolt
