#pragma once

// Items sorted by one key (a time or a scroll position) with a seek that remembers its last answer,
// so a key that moves a little from frame to frame is answered in constant time. The items are
// referred to, not owned. Main thread only.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

namespace Lumivane::Gameplay::Collections {

template <class T, class K>
class SortedKeyIndex {
  public:
    using KeySelector = K (*)(const T&);

    SortedKeyIndex() = default;
    SortedKeyIndex(const std::vector<T*>& items, KeySelector key) : items_(items), key_(key) {
        std::stable_sort(items_.begin(), items_.end(),
                         [key](const T* a, const T* b) { return key(*a) < key(*b); });
        keys_.reserve(items_.size());
        for (const T* item : items_) {
            keys_.push_back(key(*item));
        }
    }

    int Count() const { return static_cast<int>(items_.size()); }
    T& Item(int index) const { return *items_[static_cast<std::size_t>(index)]; }
    K KeyAt(int index) const { return keys_[static_cast<std::size_t>(index)]; }

    // The index of the first item whose key is at least `key`, clamped to [0, Count() - 1]: when every
    // key is smaller, the last index. 0 for an empty index.
    int Seek(K key) {
        if (items_.empty()) {
            return 0;
        }
        if (needs_search_ || (Has(cursor_ - 2) && key <= KeyAt(cursor_ - 2)) ||
            (Has(cursor_ + 1) && key >= KeyAt(cursor_ + 1))) {
            needs_search_ = false;
            const auto first = std::lower_bound(keys_.begin(), keys_.end(), key);
            cursor_ = std::clamp(static_cast<int>(first - keys_.begin()), 0, Count() - 1);
            return cursor_;
        }
        if (key > KeyAt(cursor_)) {
            cursor_ = std::min(cursor_ + 1, Count() - 1);
        }
        if (Has(cursor_ - 1) && key <= KeyAt(cursor_ - 1)) {
            cursor_ = std::max(cursor_ - 1, 0);
        }
        return cursor_;
    }

  private:
    bool Has(int index) const { return index >= 0 && index < Count(); }

    std::vector<T*> items_;
    std::vector<K> keys_;
    KeySelector key_ = nullptr;
    int cursor_ = 0;
    bool needs_search_ = true;
};

}  // namespace Lumivane::Gameplay::Collections
