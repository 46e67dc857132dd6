#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/tasks/TasksTest.h"
#include "engine/tasks/YieldAwaiter.h"

namespace Engine {
namespace {

Task<int> Answer(Events& events) {
    events.push_back("answer");
    co_return 42;
}

Task<int> AnswerNextFrame(Events& events) {
    events.push_back("answer starts");
    co_await Yield();
    events.push_back("answer resumes");
    co_return 42;
}

Task<void> Caller(Events& events, Task<int> inner) {
    events.push_back("caller awaits");
    const int value = co_await std::move(inner);
    events.push_back("caller got " + std::to_string(value));
}

// A task runs inside the call up to its first suspension; one that finishes synchronously is
// complete on return and its awaiter goes on without suspending, while one that suspends resumes
// its awaiter when it finishes.
TEST_F(TasksTest, StartsEagerlyAndResumesItsAwaiter) {
    Task<void> sync = Caller(events_, Answer(events_));
    EXPECT_TRUE(sync.IsCompleted());
    EXPECT_EQ(events_, (Events{"answer", "caller awaits", "caller got 42"}));

    events_.clear();
    Task<void> async = Caller(events_, AnswerNextFrame(events_));
    EXPECT_FALSE(async.IsCompleted());
    EXPECT_EQ(events_, (Events{"answer starts", "caller awaits"}));
    Frame();
    EXPECT_TRUE(async.IsCompleted());
    EXPECT_EQ(events_, (Events{"answer starts", "caller awaits", "answer resumes", "caller got 42"}));
}

Task<std::unique_ptr<int>> Boxed(int value) {
    co_await Yield();
    co_return std::make_unique<int>(value);
}

Task<void> Fail(bool before_suspending) {
    if (!before_suspending)
        co_await Yield();
    throw InvalidOperationException("broken");
}

Task<void> AwaitTwice(Events& events, Task<int> task) {
    events.push_back(std::to_string(co_await task) + " " + std::to_string(co_await task));
}

Task<void> Catch(Events& events, Task<void> task) {
    try {
        co_await std::move(task);
        events.push_back("no failure");
    } catch (const InvalidOperationException& error) {
        events.push_back(std::string("caught ") + error.what());
    }
}

// Results move through awaits (move-only ones too), a finished task can be awaited again, and a
// failure thrown before or after the first suspension reaches the awaiter.
TEST_F(TasksTest, PropagatesResultsAndFailures) {
    Task<std::unique_ptr<int>> boxed = Boxed(5);
    Task<int> answer = Answer(events_);
    events_.clear();
    Task<void> twice = AwaitTwice(events_, std::move(answer));
    Task<void> sync_failure = Catch(events_, Fail(true));
    Task<void> async_failure = Catch(events_, Fail(false));
    Frame();
    EXPECT_EQ(events_, (Events{"42 42", "caught broken", "caught broken"}));

    EXPECT_EQ(*boxed.ResultForTesting(), 5);
    Task<int> running = AnswerNextFrame(events_);
    EXPECT_THAT([&] { running.ResultForTesting(); },
                testing::ThrowsMessage<InvalidOperationException>("The task has not finished."));
    Task<void> failed = Fail(true);
    EXPECT_THAT([&] { failed.ResultForTesting(); },
                testing::ThrowsMessage<InvalidOperationException>("broken"));
}

Task<void> WaitThenFail(CancellationToken token, std::string message) {
    co_await Yield(PlayerLoopTiming::Update, token);
    throw InvalidOperationException(message);
}

// A forgotten or dropped task runs on to its end; a failure nobody awaited is logged once, a
// cancellation is not logged, and a failure that was awaited is not logged again.
TEST_F(TasksTest, ForgottenTasksLogFailuresButNotCancellations) {
    CancellationTokenSource source;
    WaitThenFail({}, "forgotten").Forget();
    { Task<void> dropped = WaitThenFail({}, "dropped"); }
    WaitThenFail(source.Token(), "never").Forget();
    Fail(true).Forget();
    Task<void> observed = Catch(events_, WaitThenFail({}, "observed"));
    source.Cancel();
    Frame();

    EXPECT_EQ(events_, (Events{"caught observed"}));
    Events logged;
    for (const LogEntry& entry : log_.Entries())
        logged.push_back(entry.message);
    EXPECT_EQ(logged, (Events{"broken", "forgotten", "dropped"}));
}

Task<void> AwaitOnce(Events& events, Task<int>& task) {
    try {
        events.push_back(std::to_string(co_await task));
    } catch (const InvalidOperationException& error) {
        events.push_back(error.what());
    }
}

// One task has one awaiter at a time; a second concurrent await is refused, and awaiting an empty
// task fails rather than hanging.
TEST_F(TasksTest, RefusesASecondConcurrentAwaiterAndEmptyTasks) {
    Task<int> answer = AnswerNextFrame(events_);
    events_.clear();
    Task<void> first = AwaitOnce(events_, answer);
    Task<void> second = AwaitOnce(events_, answer);
    Task<int> empty;
    Task<void> third = AwaitOnce(events_, empty);
    Frame();
    EXPECT_EQ(events_,
              (Events{"The task is already being awaited.", "The task is empty.", "answer resumes", "42"}));
}

Task<int> Slow(Events& events, TaskCompletionSource<int>& source) {
    const int value = co_await source.GetTask();
    events.push_back("slow finished with " + std::to_string(value));
    co_return value;
}

Task<void> AwaitWithToken(Events& events, Task<int> task, CancellationToken token) {
    try {
        events.push_back("got " + std::to_string(co_await std::move(task).AttachCancellation(token)));
    } catch (const OperationCanceledException&) {
        events.push_back("wait canceled");
    }
}

// A cancellation attached to one await ends that await at once, while the awaited task runs on to
// its end; without cancellation the result comes through.
TEST_F(TasksTest, AttachedCancellationEndsOnlyTheAwait) {
    TaskCompletionSource<int> inner;
    CancellationTokenSource source;
    Task<void> canceled = AwaitWithToken(events_, Slow(events_, inner), source.Token());
    source.Cancel();
    EXPECT_TRUE(canceled.IsCompleted());
    inner.SetResult(3);

    TaskCompletionSource<int> second;
    CancellationTokenSource unused;
    Task<void> completed = AwaitWithToken(events_, Slow(events_, second), unused.Token());
    second.SetResult(4);
    EXPECT_EQ(events_, (Events{"wait canceled", "slow finished with 3", "slow finished with 4", "got 4"}));

    events_.clear();
    Task<void> already = AwaitWithToken(events_, Answer(events_), source.Token());
    EXPECT_EQ(events_, (Events{"answer", "wait canceled"}));
}

}  // namespace
}  // namespace Engine
