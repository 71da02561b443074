#pragma once

#include <cassert>
#include <stdexcept>
#include <vector>

#include "platform/core/random.h"

namespace Brolt {

/// Hands out its items in a random order without repeats until a pass is done, then starts a
/// new pass. Draws come from the gameplay generator, so a seed fixes the order.
template <class T>
class ShuffleBag {
public:
    /// The items; one added with quantity q stands here q times.
    std::vector<T> data;
    /// Index of the last item not yet handed out in the current pass.
    int cursor = -1;

    /// Appends `e` `quantity` times and starts a new pass over the whole list. Throws
    /// std::invalid_argument("quantity < 1") for a quantity below 1: a set-up mistake.
    void Add(T e, int quantity);
    /// Empties the list; the cursor stays where it was.
    void Clear();
    /// The next item of the pass. The bag must not be empty.
    T Next();
    int Size() const;
};

template <class T>
void ShuffleBag<T>::Add(T e, int quantity) {
    if (quantity < 1) throw std::invalid_argument("quantity < 1");
    data.insert(data.end(), static_cast<size_t>(quantity), e);
    cursor = Size() - 1;
}

template <class T>
void ShuffleBag<T>::Clear() {
    data.clear();
}

template <class T>
T ShuffleBag<T>::Next() {
    assert(!data.empty() && "ShuffleBag::Next on an empty bag; Add items first");
    if (data.empty()) return T{};
    if (cursor <= 0) {
        cursor = Size() - 1;
        return data[0];
    }
    int index = Platform::Random::Range(0, cursor + 1);
    T taken = data[static_cast<size_t>(index)];
    data[static_cast<size_t>(index)] = data[static_cast<size_t>(cursor)];
    data[static_cast<size_t>(cursor)] = taken;
    --cursor;
    return taken;
}

template <class T>
int ShuffleBag<T>::Size() const {
    return static_cast<int>(data.size());
}

}  // namespace Brolt
