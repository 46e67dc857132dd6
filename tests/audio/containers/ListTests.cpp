#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/containers/ObjectPool.h"
#include "audio/containers/QueueList.h"
#include "audio/containers/Singleton.h"
#include "audio/containers/StackList.h"
#include "engine/base/Exceptions.h"

namespace Plugins::Tervox::Algorithm {
namespace {

// The cursor walks the list once; the OrDefault readers answer the default at the end, the others
// fail there, and Restart rewinds without touching the elements.
TEST(QueueListTest, CursorWalksAndRewinds) {
    QueueList<int> queue = ToQueueList(std::vector<int>{10, 20, 30});
    EXPECT_EQ(queue.RemainCount(), 3u);
    EXPECT_EQ(queue.Peek(), 10);
    EXPECT_EQ(queue.Next(), 10);
    queue.Skip();
    EXPECT_EQ(queue.IndexNext(), 2u);
    EXPECT_EQ(queue.PeekOrDefault(-1), 30);
    EXPECT_EQ(queue.GetNextOrDefault(-1), 30);
    EXPECT_FALSE(queue.HasNext());
    EXPECT_EQ(queue.RemainCount(), 0u);
    EXPECT_EQ(queue.GetNextOrDefault(-1), -1);
    EXPECT_EQ(queue.PeekOrDefault(-1), -1);
    EXPECT_THROW(queue.Next(), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(queue.Peek(), Engine::ArgumentOutOfRangeException);

    queue.Skip();
    EXPECT_EQ(queue.RemainCount(), 0u);
    queue.Restart();
    EXPECT_EQ(queue.RemainCount(), 3u);
    EXPECT_EQ(queue.Next(), 10);

    queue.ClearAndRestart();
    EXPECT_TRUE(queue.empty());
    EXPECT_EQ(queue.IndexNext(), 0u);
    EXPECT_FALSE(queue.HasNext());
}

// The stack pops from the list's end; popping an empty one fails, trying answers false and a default.
TEST(StackListTest, PopsFromTheEnd) {
    StackList<std::string> stack{"a", "b"};
    EXPECT_FALSE(stack.Empty());
    EXPECT_EQ(stack.Pop(), "b");
    std::string top = "unchanged";
    EXPECT_TRUE(stack.TryPop(top));
    EXPECT_EQ(top, "a");
    EXPECT_TRUE(stack.Empty());
    EXPECT_FALSE(stack.TryPop(top));
    EXPECT_EQ(top, "");
    EXPECT_THROW(stack.Pop(), Engine::ArgumentOutOfRangeException);
}

// The pool makes objects only when none is spare, prepares each one it hands out and cleans each
// one it takes back; without a constructor it hands out the default value.
TEST(ObjectPoolTest, ReusesSpareObjects) {
    int made = 0;
    std::vector<std::string> calls;
    ObjectPool<std::unique_ptr<int>> pool(
        [&] { return std::make_unique<int>(++made); },
        [&](std::unique_ptr<int>& obj) { calls.push_back("init " + std::to_string(*obj)); },
        [&](std::unique_ptr<int>& obj) { calls.push_back("clean " + std::to_string(*obj)); }, 4);

    std::unique_ptr<int> first = pool.Get();
    std::unique_ptr<int> second = pool.Get();
    pool.Recycle(std::move(first));
    std::unique_ptr<int> reused = pool.Get();
    EXPECT_EQ(*reused, 1);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"init 1", "init 2", "clean 1", "init 1"}));

    ObjectPool<std::unique_ptr<int>> bare(nullptr, 0);
    EXPECT_EQ(bare.Get(), nullptr);
    bare.Recycle(std::make_unique<int>(5));
    EXPECT_EQ(*bare.Get(), 5);
}

struct Counter : Singleton<Counter> {
    int value = 0;
};

// Every call of G reaches the same instance.
TEST(SingletonTest, OneInstance) {
    Counter::G().value = 3;
    EXPECT_EQ(Counter::G().value, 3);
    EXPECT_EQ(&Counter::G(), &Counter::G());
}

}  // namespace
}  // namespace Plugins::Tervox::Algorithm
