#pragma once

#include <cassert>

#include "platform/core/tracked_object.h"

namespace Platform {

/// A non-owning reference that reads as empty once its target has been destroyed. Use it for
/// any reference kept across frames whose target may go away first. T may be incomplete where
/// the handle is only stored.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target);
    Handle(T& target) : Handle(&target) {}

    /// The target, or null once it is gone.
    T* Get() const { return TrackedObject::IsAlive(id) ? pointer : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const;
    T& operator*() const { return *operator->(); }
    void Reset() { *this = Handle(); }

    bool operator==(const Handle& other) const { return id == other.id; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    ObjectId id;
    T* pointer = nullptr;
};

template <class T>
Handle<T>::Handle(T* target) : pointer(target) {
    if (target != nullptr) id = static_cast<const TrackedObject*>(target)->Id();
}

template <class T>
T* Handle<T>::operator->() const {
    T* target = Get();
    assert(target != nullptr && "Handle target was destroyed or never set; check it first");
    return target;
}

}  // namespace Platform
