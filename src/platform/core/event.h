#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/tracked_object.h"

namespace Platform {

/// A multicast notification. Subscriptions are keyed by (object, member function) so that a
/// subscriber can remove an earlier subscription before adding it again. Invoke works on a
/// snapshot: handlers may add, remove or destroy during it, and a handler removed during an
/// invoke is not called afterwards. A subscriber that is an engine object and has been destroyed
/// is skipped and dropped.
template <class... Args>
class Event {
public:
    using Token = uint64_t;

    template <class T>
    void Add(T* subscriber, void (T::*method)(Args...));
    template <class T>
    void Remove(T* subscriber, void (T::*method)(Args...));
    /// Removes every subscription of `subscriber`.
    void RemoveAll(const void* subscriber);

    /// A free-standing handler; the token removes it.
    Token Add(std::function<void(Args...)> handler);
    void Remove(Token token);

    void Invoke(Args... args);
    bool HasSubscribers() const;
    int SubscriberCount() const;
    void Clear();

private:
    struct Entry {
        const void* target = nullptr;
        unsigned char methodBytes[sizeof(void (TrackedObject::*)())] = {};
        size_t methodSize = 0;
        ObjectId liveness;  // null for non-engine subscribers
        Token token = 0;
        bool isRemoved = false;
        std::function<void(Args...)> call;
    };

    template <class T>
    static std::shared_ptr<Entry> MakeEntry(T* subscriber, void (T::*method)(Args...));
    template <class T>
    bool Matches(const Entry& entry, T* subscriber, void (T::*method)(Args...)) const;
    static bool IsDead(const Entry& entry) {
        return !entry.liveness.IsNull() && !TrackedObject::IsAlive(entry.liveness);
    }

    std::vector<std::shared_ptr<Entry>> entries;
    Token nextToken = 1;
};

template <class... Args>
template <class T>
std::shared_ptr<typename Event<Args...>::Entry> Event<Args...>::MakeEntry(
    T* subscriber, void (T::*method)(Args...)) {
    static_assert(sizeof(method) <= sizeof(Entry::methodBytes), "member pointer too large");
    auto entry = std::make_shared<Entry>();
    entry->target = subscriber;
    std::memcpy(entry->methodBytes, &method, sizeof(method));
    entry->methodSize = sizeof(method);
    if constexpr (std::is_base_of_v<TrackedObject, T>) {
        entry->liveness = static_cast<TrackedObject*>(subscriber)->Id();
    }
    entry->call = [subscriber, method](Args... args) { (subscriber->*method)(args...); };
    return entry;
}

template <class... Args>
template <class T>
bool Event<Args...>::Matches(const Entry& entry, T* subscriber,
                             void (T::*method)(Args...)) const {
    return !entry.isRemoved && entry.target == subscriber && entry.methodSize == sizeof(method) &&
           std::memcmp(entry.methodBytes, &method, sizeof(method)) == 0;
}

template <class... Args>
template <class T>
void Event<Args...>::Add(T* subscriber, void (T::*method)(Args...)) {
    entries.push_back(MakeEntry(subscriber, method));
}

template <class... Args>
template <class T>
void Event<Args...>::Remove(T* subscriber, void (T::*method)(Args...)) {
    // Removes the most recent matching subscription, like a delegate's -=.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (Matches(**it, subscriber, method)) {
            (*it)->isRemoved = true;
            entries.erase(std::next(it).base());
            return;
        }
    }
}

template <class... Args>
void Event<Args...>::RemoveAll(const void* subscriber) {
    std::erase_if(entries, [subscriber](const std::shared_ptr<Entry>& entry) {
        if (entry->target != subscriber) return false;
        entry->isRemoved = true;
        return true;
    });
}

template <class... Args>
typename Event<Args...>::Token Event<Args...>::Add(std::function<void(Args...)> handler) {
    auto entry = std::make_shared<Entry>();
    entry->token = nextToken++;
    entry->call = std::move(handler);
    entries.push_back(entry);
    return entry->token;
}

template <class... Args>
void Event<Args...>::Remove(Token token) {
    std::erase_if(entries, [token](const std::shared_ptr<Entry>& entry) {
        if (entry->token != token) return false;
        entry->isRemoved = true;
        return true;
    });
}

template <class... Args>
void Event<Args...>::Clear() {
    // Marked too, so that an invoke under way skips them (EventTest.ClearDuringInvoke...).
    for (auto& entry : entries) entry->isRemoved = true;
    entries.clear();
}

template <class... Args>
void Event<Args...>::Invoke(Args... args) {
    std::erase_if(entries, [](const std::shared_ptr<Entry>& entry) { return IsDead(*entry); });
    if (entries.empty()) return;
    auto snapshot = entries;
    for (auto& entry : snapshot) {
        if (entry->isRemoved || IsDead(*entry)) continue;
        entry->call(args...);
    }
}

template <class... Args>
bool Event<Args...>::HasSubscribers() const {
    return SubscriberCount() > 0;
}

template <class... Args>
int Event<Args...>::SubscriberCount() const {
    int count = 0;
    for (auto& entry : entries) count += IsDead(*entry) ? 0 : 1;
    return count;
}

}  // namespace Platform
