/*
 * Runs queued coroutines in arrival order on a fixed set of threads. Enqueue and the destructor
 * change the shared state under one mutex, then signal the condition variable on which idle
 * workers wait.
 */
#include "engine/tasks/ThreadPool.h"

namespace Engine {
namespace {
thread_local bool t_is_worker = false;
}  // namespace

ThreadPool::ThreadPool(int worker_count) {
    workers_.reserve(static_cast<std::size_t>(worker_count));
    for (int i = 0; i < worker_count; ++i)
        workers_.emplace_back([this] { WorkerLoop(); });
}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, so a worker between testing the condition and falling asleep cannot
        // miss the wake-up.
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_)
        worker.join();
}

void ThreadPool::Enqueue(std::coroutine_handle<> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(job);
    }
    wake_.notify_one();
}

bool ThreadPool::IsWorkerThread() {
    return t_is_worker;
}

void ThreadPool::WorkerLoop() {
    t_is_worker = true;
    for (;;) {
        std::coroutine_handle<> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Queued jobs still run when stopping: each is a suspended coroutine that would leak.
            if (jobs_.empty())
                return;
            job = jobs_.front();
            jobs_.pop_front();
        }
        // Resumed outside the lock, so other workers can take jobs meanwhile and the coroutine may
        // itself call Enqueue.
        job.resume();
    }
}

}  // namespace Engine
