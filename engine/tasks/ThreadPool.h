#pragma once

// The worker threads that coroutines hop to with SwitchToThreadPool. Each job is a suspended
// coroutine resumed on a worker; what it does there must not touch objects of the scene. Owned by
// the main-thread scheduler, which starts it on first use. Enqueue from any thread.

#include <condition_variable>
#include <coroutine>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {

class ThreadPool {
  public:
    explicit ThreadPool(int worker_count);
    // Finishes every job already queued, then joins the workers.
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    void Enqueue(std::coroutine_handle<> job);

    // True on a worker thread of any pool.
    static bool IsWorkerThread();

  private:
    void WorkerLoop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::coroutine_handle<>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace Engine
