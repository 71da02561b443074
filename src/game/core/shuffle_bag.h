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
    std::vector<T> _Data;
    /// Index of the last item not yet handed out in the current pass.
    int _Cursor = -1;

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
    _Data.insert(_Data.end(), static_cast<size_t>(quantity), e);
    _Cursor = Size() - 1;
}

template <class T>
void ShuffleBag<T>::Clear() {
    _Data.clear();
}

template <class T>
T ShuffleBag<T>::Next() {
    assert(!_Data.empty() && "ShuffleBag::Next on an empty bag; Add items first");
    if (_Data.empty()) return T{};
    if (_Cursor <= 0) {
        _Cursor = Size() - 1;
        return _Data[0];
    }
    int index = Platform::Random::Range(0, _Cursor + 1);
    T taken = _Data[static_cast<size_t>(index)];
    _Data[static_cast<size_t>(index)] = _Data[static_cast<size_t>(_Cursor)];
    _Data[static_cast<size_t>(_Cursor)] = taken;
    --_Cursor;
    return taken;
}

template <class T>
int ShuffleBag<T>::Size() const {
    return static_cast<int>(_Data.size());
}

}  // namespace Brolt
