#include "engine/tasks/ParallelFor.h"

#include <algorithm>
#include <chrono>

namespace Engine {
namespace {

using Clock = std::chrono::steady_clock;
// How long a thread spins for the next run, or for the workers to finish one, before it sleeps.
constexpr auto kSpin = std::chrono::microseconds(200);

}  // namespace

ParallelFor::ParallelFor(int worker_count) : worker_count_(std::clamp(worker_count, 0, kMaxWorkers)) {}

ParallelFor::~ParallelFor() {
    state_.store(kStopping, std::memory_order_release);
    state_.notify_all();
    for (std::thread& worker : workers_) {
        worker.join();
    }
}

int ParallelFor::DefaultWorkerCount() {
    const int hardware = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(hardware - 1, 0, kMaxWorkers);
}

void ParallelFor::Publish(bool open) {
    ++generation_;
    state_.store((generation_ << kGenerationShift) | (open ? kOpen : 0), std::memory_order_release);
}

void ParallelFor::Wake() {
    if (!workers_.empty()) {
        Publish(false);
        // One worker is woken here and wakes the others, so the caller pays for one wake only.
        state_.notify_one();
    }
}

void ParallelFor::RunErased(int count, Invoke invoke, void* context) {
    if (count <= 0) {
        return;
    }
    if (count == 1 || worker_count_ == 0) {
        for (int index = 0; index < count; ++index) {
            invoke(context, index);
        }
        return;
    }
    if (workers_.empty()) {
        workers_.reserve(static_cast<std::size_t>(worker_count_));
        for (int k = 0; k < worker_count_; ++k) {
            workers_.emplace_back([this, k] { WorkerLoop(k + 1); });
        }
    }
    // No worker is inside a run now (the last one was waited for), so its fields are free.
    const int threads = worker_count_ + 1;
    for (int share = 0; share < threads; ++share) {
        Share& own = shares_[static_cast<std::size_t>(share)];
        own.next.store(count * share / threads, std::memory_order_relaxed);
        own.end = count * (share + 1) / threads;
    }
    invoke_ = invoke;
    context_ = context;
    Publish(true);
    state_.notify_all();
    Drain(0);
    // Every iteration is taken: close the run and wait for the workers that joined it. They are
    // on their last iterations, so the caller spins a moment before it sleeps: a sleeping caller
    // would add the time it takes to wake to every run.
    std::uint32_t state = state_.fetch_and(~kOpen, std::memory_order_acq_rel) & ~kOpen;
    const Clock::time_point spin_end = Clock::now() + kSpin;
    while ((state & kActiveMask) != 0) {
        if (Clock::now() < spin_end) {
            std::this_thread::yield();
        } else {
            state_.wait(state, std::memory_order_acquire);
        }
        state = state_.load(std::memory_order_acquire);
    }
}

void ParallelFor::Drain(int first) {
    const int threads = worker_count_ + 1;
    for (int k = 0; k < threads; ++k) {
        Share& share = shares_[static_cast<std::size_t>((first + k) % threads)];
        for (int index = share.next.fetch_add(1, std::memory_order_relaxed); index < share.end;
             index = share.next.fetch_add(1, std::memory_order_relaxed)) {
            invoke_(context_, index);
        }
    }
}

void ParallelFor::WorkerLoop(int share) {
    std::uint32_t seen = state_.load(std::memory_order_acquire) >> kGenerationShift;
    for (;;) {
        // Spin a moment for the next generation, then sleep until it comes.
        const Clock::time_point spin_end = Clock::now() + kSpin;
        std::uint32_t state = state_.load(std::memory_order_acquire);
        bool slept = false;
        while (state != kStopping && (state >> kGenerationShift) == seen) {
            if (Clock::now() < spin_end) {
                std::this_thread::yield();
            } else {
                state_.wait(state, std::memory_order_acquire);
                slept = true;
            }
            state = state_.load(std::memory_order_acquire);
        }
        if (state == kStopping) {
            return;
        }
        if (slept) {
            // Wake passes the wake on: the first worker it rouses rouses the rest.
            state_.notify_all();
        }
        // Join the run while it is open; a run closed already, or a wake without a run, is
        // passed by.
        bool joined = false;
        while (state != kStopping && (state & kOpen) != 0) {
            if (state_.compare_exchange_weak(state, state + 1, std::memory_order_acquire)) {
                joined = true;
                break;
            }
        }
        if (state == kStopping) {
            return;
        }
        seen = state >> kGenerationShift;
        if (!joined) {
            continue;
        }
        Drain(share);
        if (((state_.fetch_sub(1, std::memory_order_release) - 1) & kActiveMask) == 0) {
            state_.notify_all();
        }
    }
}

}  // namespace Engine
