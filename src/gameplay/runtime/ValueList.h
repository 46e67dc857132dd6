#pragma once

// A list of values whose removal moves the last value into the freed slot, so removing is O(1) and
// order is not kept; walk it from last to first to remove while iterating. Used for the judge
// queues (capacity 32). Grows like a vector and never shrinks. Not shared between threads.

#include <cstddef>
#include <vector>

#include "engine/base/Exceptions.h"

namespace Lumivane::Gameplay::Runtime {

template <class T>
class ValueList {
  public:
    explicit ValueList(std::size_t capacity) { items_.reserve(capacity); }

    int Count() const { return static_cast<int>(items_.size()); }
    T& operator[](int index) { return items_[static_cast<std::size_t>(index)]; }
    const T& operator[](int index) const { return items_[static_cast<std::size_t>(index)]; }
    void Add(const T& item) { items_.push_back(item); }
    // An index outside the list throws ArgumentOutOfRangeException for "index".
    void RemoveAt(int index) {
        if (index < 0 || index >= Count()) {
            throw Engine::ArgumentOutOfRangeException("index");
        }
        items_[static_cast<std::size_t>(index)] = items_.back();
        items_.pop_back();
    }
    bool Contains(const T& item) const {
        for (const T& value : items_) {
            if (value == item) {
                return true;
            }
        }
        return false;
    }
    void Clear() { items_.clear(); }

  private:
    std::vector<T> items_;
};

}  // namespace Lumivane::Gameplay::Runtime
