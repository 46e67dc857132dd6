#include "engine/tasks/MainThreadScheduler.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"

namespace Engine {
namespace {

std::atomic<MainThreadScheduler*> g_current{nullptr};

// Enough posted slots that a frame's worth of thread hops never grows the vectors.
constexpr std::size_t kInitialPostedCapacity = 256;

int WorkerCount() {
    const unsigned hardware = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(hardware > 1 ? hardware - 1 : 1u, 2u, 4u));
}

}  // namespace

MainThreadScheduler::MainThreadScheduler() : main_thread_(std::this_thread::get_id()) {
    MainThreadScheduler* expected = nullptr;
    if (!g_current.compare_exchange_strong(expected, this))
        throw InvalidOperationException("A main-thread scheduler is already running.");
    posted_.reserve(kInitialPostedCapacity);
    running_posted_.reserve(kInitialPostedCapacity);
}

MainThreadScheduler::~MainThreadScheduler() {
    shutting_down_ = true;
    for (IntrusiveList<ScheduledWait>& waits : waits_) {
        while (ScheduledWait* wait = waits.PopFront())
            wait->Abandon();
    }
    // Jobs on the workers may post their continuations back here, so join them before draining.
    workers_.reset();
    for (;;) {
        {
            std::lock_guard lock(posted_mutex_);
            if (posted_.empty())
                break;
        }
        RunPosted();
    }
    g_current.store(nullptr);
}

MainThreadScheduler* MainThreadScheduler::Current() {
    return g_current.load(std::memory_order_acquire);
}

bool MainThreadScheduler::IsMainThread() {
    const MainThreadScheduler* current = Current();
    return current == nullptr || current->main_thread_ == std::this_thread::get_id();
}

void MainThreadScheduler::CheckMainThread([[maybe_unused]] const char* what) {
#ifndef NDEBUG
    if (!IsMainThread()) {
        Log::Error(std::string(what) + " must be called on the main thread.");
        std::abort();
    }
#endif
}

void MainThreadScheduler::Run(PlayerLoopTiming timing) {
    CheckMainThread("MainThreadScheduler::Run");
    // Only waits linked before this run are due. Those linked from here on (by posted work or by
    // resumed coroutines) wait for the next run; those not over yet go back in front of them,
    // keeping registration order.
    IntrusiveList<ScheduledWait>& waits = waits_[static_cast<std::size_t>(timing)];
    IntrusiveList<ScheduledWait> due;
    due.PrependAll(waits);
    RunPosted();
    IntrusiveList<ScheduledWait> pending;
    while (ScheduledWait* wait = due.PopFront()) {
        if (wait->Poll())
            wait->Resume();
        else
            pending.PushBack(*wait);
    }
    waits.PrependAll(pending);
}

void MainThreadScheduler::RunPosted() {
    {
        std::lock_guard lock(posted_mutex_);
        if (posted_.empty())
            return;
        posted_.swap(running_posted_);
    }
    for (std::function<void()>& callback : running_posted_) {
        try {
            callback();
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    }
    running_posted_.clear();
}

void MainThreadScheduler::Post(std::function<void()> callback) {
    {
        std::lock_guard lock(posted_mutex_);
        posted_.push_back(std::move(callback));
    }
    posted_signal_.notify_all();
}

void MainThreadScheduler::PostResume(std::coroutine_handle<> continuation) {
    // A lambda holding one handle fits std::function's inline storage, so this does not allocate.
    Post([continuation] { continuation.resume(); });
}

void MainThreadScheduler::Register(ScheduledWait& wait, PlayerLoopTiming timing) {
    CheckMainThread("Waiting for a frame timing");
    if (shutting_down_)
        return;
    waits_[static_cast<std::size_t>(timing)].PushBack(wait);
}

ThreadPool& MainThreadScheduler::Workers() {
    CheckMainThread("Starting the worker pool");
    if (!workers_)
        workers_ = std::make_unique<ThreadPool>(WorkerCount());
    return *workers_;
}

bool MainThreadScheduler::WaitForPostedWorkForTesting(std::chrono::milliseconds timeout) {
    std::unique_lock lock(posted_mutex_);
    return posted_signal_.wait_for(lock, timeout, [this] { return !posted_.empty(); });
}

}  // namespace Engine
