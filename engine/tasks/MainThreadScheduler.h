#pragma once

// Runs task continuations on the main thread at the timings of the frame. The application loop
// creates one scheduler for its run and calls Run at each timing; tests create one and call Run
// by hand. The thread that constructs it is the main thread for as long as it lives.
//
// At each Run it first runs the work posted since the previous Run, then the waits of that timing
// that were registered before the Run began, in registration order; a wait registered during a
// Run is first asked at the next Run of its timing. Per-frame runs allocate nothing: waits are linked
// intrusively and posted work goes through two vectors that keep their capacity.
//
// Post and WaitForPostedWorkForTesting may be called from any thread; everything else on the main
// thread only (checked in debug builds).

#include <array>
#include <chrono>
#include <condition_variable>
#include <coroutine>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/tasks/IntrusiveList.h"
#include "engine/tasks/PlayerLoopTiming.h"
#include "engine/tasks/ScheduledWait.h"
#include "engine/tasks/ThreadPool.h"

namespace Engine {

class MainThreadScheduler {
  public:
    // Becomes the current scheduler; throws InvalidOperationException when one already exists.
    MainThreadScheduler();
    // Resumes every pending wait with a cancellation, lets the workers finish what they hold and
    // runs what is still posted, so no coroutine is left suspended on this scheduler.
    ~MainThreadScheduler();
    MainThreadScheduler(const MainThreadScheduler&) = delete;
    MainThreadScheduler& operator=(const MainThreadScheduler&) = delete;

    // The scheduler of this run, or nullptr when there is none. Any thread.
    static MainThreadScheduler* Current();
    // True on the thread that created the current scheduler, and anywhere when there is none.
    static bool IsMainThread();
    // Aborts with a log line in debug builds when called off the main thread.
    static void CheckMainThread(const char* what);

    void Run(PlayerLoopTiming timing);

    // Queues a callback for the next Run of any timing. Any thread; wakes a waiting main thread.
    void Post(std::function<void()> callback);
    void PostResume(std::coroutine_handle<> continuation);

    // Links a wait for the timing. A wait registered while the scheduler shuts down is not linked.
    void Register(ScheduledWait& wait, PlayerLoopTiming timing);
    // True once the destructor has begun: new waits end at once with a cancellation.
    bool IsShuttingDown() const { return shutting_down_; }

    // The worker pool, started on first use.
    ThreadPool& Workers();

    // While set, SwitchToThreadPool does not leave the main thread: the work meant for a worker
    // runs inline, inside the frame that started it, so a run with a fixed step sees every such
    // result at the same frame each time. Off by default.
    void SetWorkersInline(bool inline_workers) { workers_inline_ = inline_workers; }
    bool WorkersInline() const { return workers_inline_; }

    // Blocks until some work is posted or the timeout passes; true when work is waiting.
    bool WaitForPostedWorkForTesting(std::chrono::milliseconds timeout);

  private:
    void RunPosted();

    std::thread::id main_thread_;
    std::array<IntrusiveList<ScheduledWait>, kPlayerLoopTimingCount> waits_;
    bool shutting_down_ = false;
    bool workers_inline_ = false;

    std::mutex posted_mutex_;
    std::condition_variable posted_signal_;
    std::vector<std::function<void()>> posted_;
    std::vector<std::function<void()>> running_posted_;

    std::unique_ptr<ThreadPool> workers_;
};

}  // namespace Engine
