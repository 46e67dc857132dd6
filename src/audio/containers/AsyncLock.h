#pragma once

// A lock for asynchronous sections on the main thread: `auto holder = co_await lock.LockAsync(token);`
// waits, without blocking the thread, until no other section holds it, and the section ends when
// the holder is disposed or destroyed, also when the section fails. Waiters are let in one at a
// time, in the order they began waiting, at the scheduler's Update runs; a waiter whose token is
// cancelled ends with OperationCanceledException and never holds the lock.
//
// Not reentrant: a section that awaits the lock it holds waits forever. The lock must outlive every
// section and waiter. Main thread only.

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

namespace Plugins::Tervox::Algorithm {

class AsyncLock {
  public:
    // Proof of holding the lock; disposing or destroying it lets the next waiter in. Move-only.
    class Holder {
      public:
        Holder(Holder&& other) noexcept;
        Holder& operator=(Holder&& other) noexcept;
        Holder(const Holder&) = delete;
        Holder& operator=(const Holder&) = delete;
        ~Holder() { Dispose(); }

        // Releases the lock once; later calls do nothing.
        void Dispose();

      private:
        friend class AsyncLock;
        explicit Holder(AsyncLock& lock) : lock_(&lock) {}

        AsyncLock* lock_;  // Not owned; null once released.
    };

    AsyncLock() = default;
    AsyncLock(const AsyncLock&) = delete;
    AsyncLock& operator=(const AsyncLock&) = delete;

    Engine::Task<Holder> LockAsync(Engine::CancellationToken token);

    bool IsHeld() const { return held_; }

  private:
    bool held_ = false;
};

}  // namespace Plugins::Tervox::Algorithm
