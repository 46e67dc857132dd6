#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/tasks/TasksTest.h"
#include "engine/tasks/WhenAll.h"
#include "engine/tasks/YieldAwaiter.h"

namespace Engine {
namespace {

Task<void> Step(Events& events, std::string name, TaskCompletionSource<>& gate) {
    co_await gate.GetTask();
    events.push_back(name + " done");
}

Task<void> AwaitAll(Events& events, Task<void> all) {
    try {
        co_await std::move(all);
        events.push_back("all done");
    } catch (const InvalidOperationException& error) {
        events.push_back(std::string("all failed: ") + error.what());
    }
}

// When one of three tasks fails, the combined await fails at once with that failure while the
// other two run on to their end; a second failure after it is dropped, not logged.
TEST_F(TasksTest, WhenAllFailsWithTheFirstFailureAndLetsTheOthersRun) {
    TaskCompletionSource<> a, b, c;
    Task<void> all =
        AwaitAll(events_, WhenAll(Step(events_, "a", a), Step(events_, "b", b), Step(events_, "c", c)));
    b.SetException(std::make_exception_ptr(InvalidOperationException("b broke")));
    EXPECT_TRUE(all.IsCompleted());
    a.SetResult();
    c.SetException(std::make_exception_ptr(InvalidOperationException("c broke")));
    EXPECT_EQ(events_, (Events{"all failed: b broke", "a done"}));
    EXPECT_TRUE(log_.Entries().empty());

    events_.clear();
    TaskCompletionSource<> d, e;
    Task<void> succeeded = AwaitAll(events_, WhenAll(Step(events_, "d", d), Step(events_, "e", e)));
    e.SetResult();
    d.SetResult();
    EXPECT_EQ(events_, (Events{"e done", "d done", "all done"}));
}

Task<int> ValueAfter(TaskCompletionSource<int>& source) {
    co_return co_await source.GetTask() * 10;
}
Task<int> Immediate(int value) {
    co_return value;
}

// Results come back in the order of the tasks whatever order they finish in; tasks that already
// finished, or none at all, complete the combined task without suspending.
TEST_F(TasksTest, WhenAllKeepsTheOrderOfResults) {
    TaskCompletionSource<int> first, second;
    std::vector<Task<int>> tasks;
    tasks.push_back(ValueAfter(first));
    tasks.push_back(ValueAfter(second));
    tasks.push_back(Immediate(3));
    Task<std::vector<int>> all = WhenAll(std::move(tasks));
    second.SetResult(2);
    EXPECT_FALSE(all.IsCompleted());
    first.SetResult(1);
    EXPECT_EQ(all.ResultForTesting(), (std::vector<int>{10, 20, 3}));

    std::vector<Task<int>> ready;
    ready.push_back(Immediate(7));
    EXPECT_TRUE(WhenAll(std::move(ready)).IsCompleted());
    EXPECT_TRUE(WhenAll(std::vector<Task<void>>{}).IsCompleted());
}

Task<void> Report(Events& events, std::string name, Task<int> task) {
    try {
        events.push_back(name + " got " + std::to_string(co_await std::move(task)));
    } catch (const OperationCanceledException&) {
        events.push_back(name + " canceled");
    } catch (const InvalidOperationException& error) {
        events.push_back(name + " failed: " + error.what());
    }
}

Task<void> AwaitSameTaskTwice(Events& events, Task<int> task) {
    const int first = co_await task;
    co_await Yield();
    events.push_back("twice got " + std::to_string(first) + " and " + std::to_string(co_await task));
}

// Every task of a source, awaited before or after completion and by several awaiters, ends the
// way the source completed; one such task can be awaited twice. Completing twice is refused.
TEST_F(TasksTest, CompletionSourceServesEveryAwaiter) {
    TaskCompletionSource<int> source;
    Report(events_, "first", source.GetTask()).Forget();
    Report(events_, "second", source.GetTask()).Forget();
    AwaitSameTaskTwice(events_, source.GetTask()).Forget();
    EXPECT_FALSE(source.IsCompleted());
    source.SetResult(7);
    Report(events_, "after", source.GetTask()).Forget();
    Frame();
    EXPECT_EQ(events_, (Events{"first got 7", "second got 7", "after got 7", "twice got 7 and 7"}));
    EXPECT_FALSE(source.TrySetResult(8));
    EXPECT_THROW(source.SetCanceled(), InvalidOperationException);
}

// A source ends its tasks with an exception or a cancellation as told, and a source destroyed
// before it completed cancels them instead of leaving them waiting.
TEST_F(TasksTest, CompletionSourceFailsCancelsOrIsAbandoned) {
    const struct {
        const char* name;
        void (*complete)(std::optional<TaskCompletionSource<int>>&);
    } kCases[] = {
        {"failed",
         [](auto& source) {
             source->SetException(std::make_exception_ptr(InvalidOperationException("no")));
         }},
        {"canceled", [](auto& source) { EXPECT_TRUE(source->TrySetCanceled()); }},
        {"abandoned", [](auto& source) { source.reset(); }},
    };
    for (const auto& test_case : kCases) {
        std::optional<TaskCompletionSource<int>> source(std::in_place);
        Report(events_, test_case.name, source->GetTask()).Forget();
        test_case.complete(source);
    }
    EXPECT_EQ(events_, (Events{"failed failed: no", "canceled canceled", "abandoned canceled"}));
}

}  // namespace
}  // namespace Engine
