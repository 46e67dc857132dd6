#pragma once

// In-place Shell sort over any random-access list, with the gap sequence 2^k - 1, ..., 7, 3, 1.
// Not stable. Used where the list is sorted once and then read in order. Not thread-safe.

#include <cstddef>
#include <functional>
#include <iterator>
#include <utility>

namespace Plugins::Tervox::Algorithm {

class Sort {
  public:
    Sort() = delete;

    // Orders by the elements' operator<.
    template <typename List>
    static void ShellSort(List& list) {
        ShellSort(list, std::less<>{});
    }

    // Orders by less(a, b), which must be a strict weak order.
    template <typename List, typename Less>
    static void ShellSort(List& list, Less less) {
        const std::size_t count = std::size(list);
        if (count < 2)
            return;
        std::size_t g = 2;
        while (g < count + 1)
            g *= 2;
        for (std::size_t gap = g / 2 - 1; gap > 0; gap /= 2) {
            for (std::size_t i = gap; i < count; ++i) {
                auto item = std::move(list[i]);
                std::size_t j = i;
                for (; j >= gap && less(item, list[j - gap]); j -= gap)
                    list[j] = std::move(list[j - gap]);
                list[j] = std::move(item);
            }
        }
    }

    // Orders by the elements' own CompareTo (negative, zero or positive).
    template <typename List>
    static void ShellSortGeneric(List& list) {
        ShellSort(list, [](const auto& a, const auto& b) { return a.CompareTo(b) < 0; });
    }
};

}  // namespace Plugins::Tervox::Algorithm
