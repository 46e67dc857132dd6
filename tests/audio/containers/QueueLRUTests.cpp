#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/containers/QueueLRU.h"
#include "engine/base/Exceptions.h"

namespace Plugins::Tervox::Algorithm {
namespace {

std::vector<std::string> Drain(QueueLRU<std::string>& queue) {
    std::vector<std::string> values;
    while (queue.Count() > 0)
        values.push_back(queue.Dequeue());
    return values;
}

// Re-enqueueing a value moves it to the most recent end; the last one stays where it is.
TEST(QueueLRUTest, EnqueueRefreshesExistingValues) {
    struct Case {
        std::vector<std::string> fed;
        std::vector<std::string> dequeued;
    };
    const std::vector<Case> cases = {
        {{"a", "b", "c", "a"}, {"b", "c", "a"}},
        {{"a", "b", "b"}, {"a", "b"}},
        {{"a", "b", "c", "b", "a", "c"}, {"b", "a", "c"}},
        {{"x"}, {"x"}},
    };
    for (const auto& c : cases) {
        QueueLRU<std::string> queue(4);
        for (const auto& value : c.fed)
            queue.Enqueue(value);
        EXPECT_EQ(queue.Count(), c.dequeued.size());
        EXPECT_EQ(queue.Peek(), c.dequeued.front());
        EXPECT_TRUE(queue.Contains(c.dequeued.back()));
        EXPECT_EQ(Drain(queue), c.dequeued);
        EXPECT_FALSE(queue.Contains(c.dequeued.back()));
    }
}

// Dequeue and Peek on an empty queue, also after a Clear, fail with the queue's message; a cleared
// queue takes values again and reuses its nodes.
TEST(QueueLRUTest, EmptyQueueFailsAndClearResets) {
    QueueLRU<std::string> queue(2);
    for (const auto& empty_call : {+[](QueueLRU<std::string>& q) { q.Dequeue(); },
                                   +[](QueueLRU<std::string>& q) { (void)q.Peek(); }}) {
        try {
            empty_call(queue);
            ADD_FAILURE() << "no exception";
        } catch (const Engine::InvalidOperationException& error) {
            EXPECT_STREQ(error.what(), "The LRU queue is empty when dequeued.");
        }
    }

    queue.Enqueue("a");
    queue.Enqueue("b");
    queue.Enqueue("c");
    queue.Clear();
    EXPECT_EQ(queue.Count(), 0u);
    EXPECT_FALSE(queue.Contains("a"));
    EXPECT_THROW(queue.Dequeue(), Engine::InvalidOperationException);

    queue.Enqueue("c");
    queue.Enqueue("a");
    queue.Enqueue("c");
    EXPECT_EQ(Drain(queue), (std::vector<std::string>{"a", "c"}));
}

}  // namespace
}  // namespace Plugins::Tervox::Algorithm
