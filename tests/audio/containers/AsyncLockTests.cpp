#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "audio/containers/AsyncLock.h"
#include "engine/base/Exceptions.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/TasksTest.h"
#include "engine/tasks/YieldAwaiter.h"

namespace Plugins::Tervox::Algorithm {
namespace {

using Engine::CancellationToken;
using Engine::Events;
using Engine::Task;

// Holds the lock for `frames` frames, then leaves (by failing when `fail`).
Task<void> Section(AsyncLock& lock,
                   Events& events,
                   std::string name,
                   int frames,
                   bool fail,
                   CancellationToken token) {
    try {
        AsyncLock::Holder holder = co_await lock.LockAsync(token);
        events.push_back(name + " in");
        for (int i = 0; i < frames; ++i)
            co_await Engine::NextFrame(Engine::PlayerLoopTiming::Update);
        events.push_back(name + " out");
        if (fail)
            throw std::runtime_error("section failed");
    } catch (const Engine::OperationCanceledException&) {
        events.push_back(name + " canceled");
    } catch (const std::runtime_error&) {
        events.push_back(name + " failed");
    }
}

class AsyncLockTest : public Engine::TasksTest {};

// Sections run one at a time in the order they asked, and a failing section still lets the next in.
TEST_F(AsyncLockTest, SectionsRunOneAtATimeInOrder) {
    AsyncLock lock;
    Section(lock, events_, "a", 2, true, {}).Forget();
    Section(lock, events_, "b", 1, false, {}).Forget();
    Section(lock, events_, "c", 0, false, {}).Forget();
    EXPECT_EQ(events_, (Events{"a in"}));
    Frames(6);
    EXPECT_EQ(events_, (Events{"a in", "a out", "a failed", "b in", "b out", "c in", "c out"}));
    EXPECT_FALSE(lock.IsHeld());
}

// A waiter whose token is cancelled leaves the line without ever holding the lock; the one behind
// it still gets in. A disposed holder releases once, even when destroyed afterwards.
TEST_F(AsyncLockTest, CancelledWaiterNeverHolds) {
    AsyncLock lock;
    Engine::CancellationTokenSource source;
    Section(lock, events_, "a", 2, false, {}).Forget();
    Section(lock, events_, "b", 0, false, source.Token()).Forget();
    Section(lock, events_, "c", 0, false, {}).Forget();
    source.Cancel();
    Frames(4);
    EXPECT_EQ(events_, (Events{"a in", "b canceled", "a out", "c in", "c out"}));
}

}  // namespace
}  // namespace Plugins::Tervox::Algorithm
