#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "audio/containers/CollectionsExtension.h"
#include "audio/containers/Sort.h"

namespace Plugins::Tervox::Algorithm {
namespace {

// Every list length crosses a different first gap; all come out ascending.
TEST(SortTest, ShellSortOrdersAnyLength) {
    std::vector<std::vector<int>> cases = {{}, {1}, {3, 1, 2}, {2, 1}, {4, 3, 2, 1}, {5, 5, 1, 5, 0}};
    for (int count : {7, 8, 9, 100, 1000}) {
        std::vector<int> items(count);
        std::mt19937 random(static_cast<unsigned>(count));
        for (int& item : items)
            item = static_cast<int>(random() % 50);
        cases.push_back(items);
    }
    for (auto items : cases) {
        std::vector<int> expected = items;
        std::sort(expected.begin(), expected.end());
        Sort::ShellSort(items);
        EXPECT_EQ(items, expected);
    }
}

// A list of one element is left untouched: the comparer is never called. A given comparer rules.
TEST(SortTest, ComparerAndSingleElement) {
    int comparisons = 0;
    std::vector<int> single = {9};
    Sort::ShellSort(single, [&](int a, int b) { return ++comparisons, a < b; });
    EXPECT_EQ(comparisons, 0);
    EXPECT_EQ(single, std::vector<int>{9});

    std::vector<int> descending = {3, 1, 4, 1, 5, 9, 2, 6};
    Sort::ShellSort(descending, std::greater<>{});
    EXPECT_EQ(descending, (std::vector<int>{9, 6, 5, 4, 3, 2, 1, 1}));
}

struct Timed {
    double offset;
    int CompareTo(const Timed& other) const {
        return offset < other.offset ? -1 : offset > other.offset ? 1 : 0;
    }
};

// The generic variant orders by the elements' own CompareTo.
TEST(SortTest, GenericUsesCompareTo) {
    std::vector<Timed> items = {{3.0}, {-1.0}, {2.5}, {0.0}};
    Sort::ShellSortGeneric(items);
    std::vector<double> offsets;
    for (const Timed& item : items)
        offsets.push_back(item.offset);
    EXPECT_EQ(offsets, (std::vector<double>{-1.0, 0.0, 2.5, 3.0}));
}

// The inserted item lands at its sorted position, after or before the run of equal elements.
TEST(OrderedInsertTest, LandsAtSortedPosition) {
    struct Case {
        std::vector<int> list;
        int item;
        bool after_equal;
        std::size_t index;
    };
    const std::vector<Case> cases = {
        {{1, 2, 2, 3}, 2, true, 3}, {{1, 2, 2, 3}, 2, false, 1},
        {{1, 3}, 2, true, 1},       {{1, 3}, 2, false, 1},
        {{}, 5, true, 0},           {{1, 2}, 0, false, 0},
        {{1, 2}, 9, true, 2},       {{2, 2, 2}, 2, false, 0},
        {{2, 2, 2}, 2, true, 3},
    };
    for (const auto& c : cases) {
        // Tag each element with its old index so the new one is told apart from its equals.
        std::vector<std::pair<int, int>> list;
        for (std::size_t i = 0; i < c.list.size(); ++i)
            list.emplace_back(c.list[i], static_cast<int>(i));
        OrderedInsert(list, std::pair{c.item, -1}, c.after_equal,
                      [](const auto& a, const auto& b) { return a.first < b.first; });
        const auto inserted = std::find(list.begin(), list.end(), std::pair{c.item, -1});
        EXPECT_EQ(static_cast<std::size_t>(inserted - list.begin()), c.index)
            << c.item << (c.after_equal ? " after" : " before");
    }
}

}  // namespace
}  // namespace Plugins::Tervox::Algorithm
