#pragma once

// Insertion into a sorted list that keeps it sorted, found by binary search. Any thread that owns
// the list.

#include <algorithm>
#include <functional>
#include <iterator>
#include <utility>

namespace Plugins::Tervox::Algorithm {

// Inserts item at its sorted position by less; among equal elements it goes after all of them
// when after_equal, else before all of them.
template <typename List, typename Item, typename Less = std::less<>>
void OrderedInsert(List& list, Item&& item, bool after_equal, Less less = {}) {
    const auto position = after_equal ? std::upper_bound(std::begin(list), std::end(list), item, less)
                                      : std::lower_bound(std::begin(list), std::end(list), item, less);
    list.insert(position, std::forward<Item>(item));
}

}  // namespace Plugins::Tervox::Algorithm
