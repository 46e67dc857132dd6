/*
 * Seeks many keys in one SortedKeyIndex and compares each returned position with a binary search
 * over a separately sorted key list. The index is built from unsorted item pointers and a key
 * function, and an empty index is checked on its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "gameplay/collections/SortedKeyIndex.h"

namespace Lumivane::Gameplay::Collections {
namespace {

struct Item {
    int key;
};

int KeyOf(const Item& item) {
    return item.key;
}

// Slowly moving keys, jumps and keys outside every item, with duplicates, against a clamped lower
// bound over the sorted keys.
TEST(SortedKeyIndexTest, SeekMatchesClampedLowerBound) {
    std::mt19937 random(11);
    for (int round = 0; round < 30; ++round) {
        const int count = 1 + static_cast<int>(random() % 200);
        std::vector<Item> storage(static_cast<std::size_t>(count));
        std::vector<Item*> items;
        for (Item& item : storage) {
            item.key = static_cast<int>(random() % 2000);
            items.push_back(&item);
        }
        SortedKeyIndex<Item, int> index(items, &KeyOf);
        std::vector<int> keys;
        for (const Item& item : storage) {
            keys.push_back(item.key);
        }
        std::sort(keys.begin(), keys.end());
        int key = -100;
        for (int step = 0; step < 500; ++step) {
            // Nine steps in ten move by -3 to 5, the rest jump by -1200 to 1199. The same index
            // serves them all, so earlier seeks must not affect the answer.
            key += random() % 10 == 0 ? static_cast<int>(random() % 2400) - 1200
                                      : static_cast<int>(random() % 9) - 3;
            // With keys 10, 20, 20, seeking 20 gives 1, and seeking 99 gives 3, clamped to 2.
            const int expected =
                std::clamp(static_cast<int>(std::lower_bound(keys.begin(), keys.end(), key) - keys.begin()),
                           0, count - 1);
            ASSERT_EQ(index.Seek(key), expected) << "key " << key;
            // Compares keys, not addresses, since items with equal keys may stand in either order.
            EXPECT_EQ(index.Item(expected).key, keys[static_cast<std::size_t>(expected)]);
        }
    }
}

TEST(SortedKeyIndexTest, EmptyIndexSeeksZero) {
    SortedKeyIndex<Item, int> index({}, &KeyOf);
    EXPECT_EQ(index.Count(), 0);
    EXPECT_EQ(index.Seek(5), 0);
}

}  // namespace
}  // namespace Lumivane::Gameplay::Collections
