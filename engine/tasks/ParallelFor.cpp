#include "engine/tasks/ParallelFor.h"

#include <algorithm>
#include <chrono>

namespace Engine {
namespace {

using Clock = std::chrono::steady_clock;
// How long a thread spins for the next run, or for the workers to finish one, before it sleeps.
constexpr auto kSpin = std::chrono::microseconds(200);

// The state that ended a wait, and whether the thread slept for it.
struct Awaited {
    std::uint32_t state;
    bool slept;
};

// Waits until done(state word) holds: spins a moment, then sleeps on the word.
template <class Done>
Awaited Await(const std::atomic<std::uint32_t>& word, Done done) {
    const Clock::time_point spin_end = Clock::now() + kSpin;
    Awaited result{word.load(std::memory_order_acquire), false};
    while (!done(result.state)) {
        if (Clock::now() < spin_end) {
            std::this_thread::yield();
        } else {
            word.wait(result.state, std::memory_order_acquire);
            result.slept = true;
        }
        result.state = word.load(std::memory_order_acquire);
    }
    return result;
}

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
    // on their last iterations, so the caller spins before it sleeps: a sleeping caller would add
    // the time it takes to wake to every run.
    state_.fetch_and(~kOpen, std::memory_order_acq_rel);
    Await(state_, [](std::uint32_t state) { return (state & kActiveMask) == 0; });
}

void ParallelFor::Drain(int first) {
    const int threads = worker_count_ + 1;
    for (int k = 0; k < threads; ++k) {
        Share& share = shares_[static_cast<std::size_t>((first + k) % threads)];
        // Read before taken from, so that a finished share is not written by every thread that
        // passes it.
        while (share.next.load(std::memory_order_relaxed) < share.end) {
            const int index = share.next.fetch_add(1, std::memory_order_relaxed);
            if (index >= share.end) {
                break;
            }
            invoke_(context_, index);
        }
    }
}

void ParallelFor::WorkerLoop(int share) {
    std::uint32_t seen = state_.load(std::memory_order_acquire) >> kGenerationShift;
    for (;;) {
        // Spin a moment for the next generation, then sleep until it comes.
        const Awaited awaited = Await(state_, [seen](std::uint32_t now) {
            return now == kStopping || (now >> kGenerationShift) != seen;
        });
        std::uint32_t state = awaited.state;
        if (state == kStopping) {
            return;
        }
        if (awaited.slept) {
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
