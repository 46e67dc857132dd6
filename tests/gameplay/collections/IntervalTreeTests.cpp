/*
 * Fills interval trees through Add, calls Build, then drains Find queries and compares what they
 * yield with results worked out independently. Items stay owned by the test, and the tree hands
 * back their addresses, so results are compared by identity. Further cases cover identical spans,
 * refused arguments, reading a query too early and an empty tree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "gameplay/collections/IntervalTree.h"

namespace Lumivane::Gameplay::Collections {
namespace {

struct Item {
    double start;
    double end;
};

std::vector<const Item*> QueryAll(IntervalTree<Item>& tree, double from, double to) {
    std::vector<const Item*> found;
    auto query = tree.Find(from, to);
    while (query.Next()) {
        found.push_back(&query.Item());
    }
    // Address order makes the comparison independent of the order the tree yields. Duplicates are
    // kept, so an item returned twice fails the test.
    std::sort(found.begin(), found.end());
    return found;
}

// Random spans, points and skewed clusters against a brute-force overlap test: the same items,
// each exactly once, bounds included.
TEST(IntervalTreeTest, MatchesBruteForce) {
    std::mt19937 random(7);
    for (int round = 0; round < 40; ++round) {
        const int count = static_cast<int>(random() % 300);
        std::vector<Item> items(static_cast<std::size_t>(count));
        for (Item& item : items) {
            const int kind = static_cast<int>(random() % 3);
            // Kind 2 starts pile up at 0, 1e6, 2e6 or 3e6. Queries reach only from -1500 to 6698,
            // so the far clusters skew the tree but must never be found.
            const double start =
                kind == 2 ? 1e6 * (random() % 4) : static_cast<double>(random() % 5000) - 1000;
            const double length = kind == 0 ? 0.0 : static_cast<double>(random() % 800);
            item = {start, start + length};
        }
        IntervalTree<Item> tree;
        for (Item& item : items) {
            // The vector is not resized after this, which keeps the stored addresses valid.
            tree.Add(item.start, item.end, &item);
        }
        tree.Build();
        for (int q = 0; q < 50; ++q) {
            const double from = static_cast<double>(random() % 7000) - 1500;
            const double to = from + static_cast<double>(random() % 1200);
            std::vector<const Item*> expected;
            for (const Item& item : items) {
                if (item.start <= to && item.end >= from) {
                    expected.push_back(&item);
                }
            }
            std::sort(expected.begin(), expected.end());
            ASSERT_EQ(QueryAll(tree, from, to), expected)
                << "round " << round << " [" << from << ", " << to << "]";
        }
    }
}

// Identical spans whose mean rounds off their value still build and are all found.
TEST(IntervalTreeTest, IdenticalSpansBuild) {
    std::vector<Item> items(1000, Item{0.1, 0.1});
    IntervalTree<Item> tree;
    for (Item& item : items) {
        tree.Add(item.start, item.end, &item);
    }
    tree.Build();
    EXPECT_EQ(QueryAll(tree, 0.1, 0.1).size(), items.size());
    EXPECT_TRUE(QueryAll(tree, 0.2, 1.0).empty());
}

TEST(IntervalTreeTest, MisuseIsRefused) {
    IntervalTree<Item> tree;
    Item item{2, 1};
    // The refused span must leave nothing behind: the query below finds exactly one item.
    EXPECT_THROW(tree.Add(2, 1, &item), Engine::ArgumentOutOfRangeException);
    tree.Add(1, 2, &item);
    tree.Build();
    auto query = tree.Find(0, 3);
    // A query starts before its first result, so Next must succeed before Item may be read.
    EXPECT_THROW(query.Item(), Engine::InvalidOperationException);
    EXPECT_TRUE(query.Next());
    EXPECT_EQ(&query.Item(), &item);
    EXPECT_FALSE(query.Next());
    IntervalTree<Item> empty;
    empty.Build();
    EXPECT_TRUE(QueryAll(empty, -1e9, 1e9).empty());
}

}  // namespace
}  // namespace Lumivane::Gameplay::Collections
