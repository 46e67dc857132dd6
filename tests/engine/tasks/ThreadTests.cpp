#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/SwitchToMainThreadAwaiter.h"
#include "engine/tasks/SwitchToThreadPoolAwaiter.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TasksTest.h"

namespace Engine {
namespace {

using namespace std::chrono_literals;

struct Hop {
    std::thread::id worker;
    std::thread::id back;
    std::thread::id caller;
};

Task<int> SumOnWorker(Hop& hop, int count) {
    co_await SwitchToThreadPool();
    hop.worker = std::this_thread::get_id();
    int sum = 0;
    for (int i = 1; i <= count; ++i)
        sum += i;
    co_await SwitchToMainThread();
    hop.back = std::this_thread::get_id();
    co_return sum;
}

Task<int> FinishOnWorker(Hop& hop) {
    co_await SwitchToThreadPool();
    hop.worker = std::this_thread::get_id();
    co_return 5;
}

Task<void> AwaitFromMain(Hop& hop, int& result, Task<int> task) {
    result = co_await std::move(task);
    hop.caller = std::this_thread::get_id();
}

class ThreadsTest : public TasksTest {
  protected:
    // Runs frames until the task finishes, waiting for posted work between them (bounded).
    void PumpUntil(const Task<void>& task) {
        for (int i = 0; i < 1000 && !task.IsCompleted(); ++i) {
            scheduler_->WaitForPostedWorkForTesting(100ms);
            Frame();
        }
        ASSERT_TRUE(task.IsCompleted());
    }
};

// A coroutine hops to a worker, computes there and comes back to the main thread, where its
// awaiter resumes; a task that finishes on a worker still resumes its awaiter on the main thread.
TEST_F(ThreadsTest, HopsToAWorkerAndBackToTheMainThread) {
    const std::thread::id main = std::this_thread::get_id();
    Hop hop;
    int result = 0;
    Task<void> round_trip = AwaitFromMain(hop, result, SumOnWorker(hop, 100));
    PumpUntil(round_trip);
    EXPECT_EQ(result, 5050);
    EXPECT_NE(hop.worker, main);
    EXPECT_EQ(hop.back, main);
    EXPECT_EQ(hop.caller, main);

    Hop finish;
    Task<void> finished_there = AwaitFromMain(finish, result, FinishOnWorker(finish));
    PumpUntil(finished_there);
    EXPECT_EQ(result, 5);
    EXPECT_NE(finish.worker, main);
    EXPECT_EQ(finish.caller, main);
}

// With the workers inline the same round trip never leaves the main thread and has finished when
// the call returns, before any frame runs.
TEST_F(ThreadsTest, InlineWorkersFinishTheHopInsideTheCall) {
    const std::thread::id main = std::this_thread::get_id();
    scheduler_->SetWorkersInline(true);
    Hop hop;
    int result = 0;
    Task<void> round_trip = AwaitFromMain(hop, result, SumOnWorker(hop, 100));
    EXPECT_TRUE(round_trip.IsCompleted());
    EXPECT_EQ(result, 5050);
    EXPECT_EQ(hop.worker, main);
    EXPECT_EQ(hop.back, main);
}

Task<void> CountUntilCanceled(std::atomic<int>& counted, CancellationToken token) {
    co_await SwitchToThreadPool();
    while (!token.IsCancellationRequested())
        counted.fetch_add(1);
    co_await SwitchToMainThread();
}

// Work posted from many threads runs on the main thread at the next run, and a worker sees a
// cancellation requested on the main thread.
TEST_F(ThreadsTest, PostsFromOtherThreadsAndCancellationReachTheMainThreadAndWorkers) {
    std::vector<std::thread> threads;
    int posted = 0;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([this, &posted] {
            for (int j = 0; j < 25; ++j)
                scheduler_->Post([&posted] { ++posted; });
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_TRUE(scheduler_->WaitForPostedWorkForTesting(0ms));
    Frame();
    EXPECT_EQ(posted, 100);
    EXPECT_FALSE(scheduler_->WaitForPostedWorkForTesting(1ms));

    std::atomic<int> counted{0};
    CancellationTokenSource source;
    Task<void> counting = CountUntilCanceled(counted, source.Token());
    source.Cancel();
    PumpUntil(counting);
}

Task<int> SquareOnWorker(int value) {
    co_await SwitchToThreadPool();
    co_return value* value;
}

Task<void> AwaitOrCancel(int& outcome, Task<int> task, CancellationToken token) {
    try {
        outcome = co_await std::move(task).AttachCancellation(token);
    } catch (const OperationCanceledException&) {
        outcome = -1;
    }
}

// Tasks finishing on workers race a cancellation of their awaits on the main thread: each await
// ends exactly once, with its result or with the cancellation (at once, or at the next run when
// the task finished first), and every frame is freed.
TEST_F(ThreadsTest, CompletionOnAWorkerRacesCancellationOnTheMainThread) {
    constexpr int kCount = 64;
    CancellationTokenSource source;
    std::vector<int> outcomes(kCount, 0);
    std::vector<Task<void>> awaits;
    for (int i = 0; i < kCount; ++i)
        awaits.push_back(
            AwaitOrCancel(outcomes[static_cast<std::size_t>(i)], SquareOnWorker(i), source.Token()));
    scheduler_->WaitForPostedWorkForTesting(100ms);
    Frame();
    source.Cancel();
    // An await whose task finished first is resumed with its result at the next run instead.
    for (const Task<void>& await : awaits)
        PumpUntil(await);
    for (int i = 0; i < kCount; ++i) {
        const int outcome = outcomes[static_cast<std::size_t>(i)];
        EXPECT_TRUE(outcome == -1 || outcome == i * i) << i << ": " << outcome;
    }
}

}  // namespace
}  // namespace Engine
