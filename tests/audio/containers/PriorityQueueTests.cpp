#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "audio/containers/PriorityQueue.h"
#include "engine/base/Exceptions.h"

namespace Plugins::Tervox::Algorithm {
namespace {

std::vector<int> Drain(PriorityQueue<int>& queue) {
    std::vector<int> popped;
    while (queue.HasNext())
        popped.push_back(queue.Pop());
    return popped;
}

std::vector<int> Shuffled(int count) {
    std::vector<int> items;
    for (int i = 0; i < count; ++i)
        items.push_back(i % 17);
    std::shuffle(items.begin(), items.end(), std::mt19937(7));
    return items;
}

// Whatever the push order, a queue made with a capacity starts empty and pops in ascending order.
TEST(PriorityQueueTest, PushedElementsPopInAscendingOrder) {
    const std::vector<std::vector<int>> cases = {
        {5, 3, 8, 1}, {1, 2, 3, 4, 5}, {5, 4, 3, 2, 1}, {2, 2, 1, 2, 1}, {42}, Shuffled(200),
    };
    for (const auto& items : cases) {
        PriorityQueue<int> queue(10);
        EXPECT_EQ(queue.Count(), 0u);
        EXPECT_GE(queue.Capacity(), 10u);
        for (int item : items)
            queue.Push(item);
        EXPECT_EQ(queue.Count(), items.size());
        std::vector<int> expected = items;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(queue.Peek(), expected.front());
        EXPECT_EQ(Drain(queue), expected);
        EXPECT_EQ(queue.Count(), 0u);
    }
}

// A queue built from a collection orders it the same way, and pushes mixed with pops keep the order.
TEST(PriorityQueueTest, CollectionConstructorAndInterleavedUse) {
    PriorityQueue<int> queue(Shuffled(50));
    std::vector<int> expected = Shuffled(50);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Drain(queue), expected);

    PriorityQueue<int> mixed(std::vector<int>{9, 4, 7});
    EXPECT_EQ(mixed.Pop(), 4);
    mixed.Push(1);
    mixed.Push(8);
    mixed.Discard();
    EXPECT_EQ(Drain(mixed), (std::vector<int>{7, 8, 9}));
}

// An empty queue fails Pop, Peek and Discard with an index error and works again after Clear.
TEST(PriorityQueueTest, EmptyQueueFailsAndClearResets) {
    PriorityQueue<int> queue;
    EXPECT_THROW(queue.Pop(), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(queue.Peek(), Engine::ArgumentOutOfRangeException);
    queue.Push(3);
    EXPECT_EQ(queue.Pop(), 3);
    EXPECT_THROW(queue.Discard(), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(queue.Sink(0), Engine::ArgumentOutOfRangeException);

    queue.Push(3);
    queue.Push(1);
    queue.Clear();
    EXPECT_FALSE(queue.HasNext());
    EXPECT_THROW(queue.Pop(), Engine::ArgumentOutOfRangeException);
    queue.Push(2);
    EXPECT_EQ(queue.Pop(), 2);
}

// Capacity excludes the placeholder slot; it cannot be set below the element count.
TEST(PriorityQueueTest, CapacityExcludesPlaceholder) {
    PriorityQueue<int> queue(std::vector<int>{3, 1, 2});
    queue.SetCapacity(64);
    EXPECT_GE(queue.Capacity(), 64u);
    queue.SetCapacity(3);
    EXPECT_EQ(queue.Capacity(), 3u);
    EXPECT_THROW(queue.SetCapacity(2), Engine::ArgumentOutOfRangeException);
    EXPECT_EQ(Drain(queue), (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace Plugins::Tervox::Algorithm
