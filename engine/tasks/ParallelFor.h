#pragma once

// Runs the iterations of a loop on worker threads and on the calling thread, and returns when all
// of them are done: for data-parallel work inside one frame, such as building a large mesh, whose
// iterations write only their own outputs and do not change objects of the scene. The workers are
// this object's own; they start on the first run that has more than one iteration, wait a moment
// for the next run and then sleep. Each thread starts on its own contiguous share of the
// iterations, so runs over the same data in one frame and the next keep it in the same thread's
// caches; a thread that finishes early takes iterations from the others' shares. A run allocates
// nothing and takes no lock. Run and Wake from one thread at a time; the body must not throw.

#include <array>
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace Engine {

class ParallelFor {
  public:
    static constexpr int kMaxWorkers = 7;

    // worker_count threads besides the caller (at most kMaxWorkers).
    explicit ParallelFor(int worker_count = DefaultWorkerCount());
    ~ParallelFor();
    ParallelFor(const ParallelFor&) = delete;
    ParallelFor& operator=(const ParallelFor&) = delete;

    // Calls body(i) once for each i in [0, count), in no particular order and on any of the threads.
    template <class Body>
    void Run(int count, Body& body) {
        RunErased(
            count, [](void* context, int index) { (*static_cast<Body*>(context))(index); }, &body);
    }

    // Wakes the workers ahead of a run that is about to come, so that it does not wait for them
    // to wake; they wait a moment for it and then sleep again.
    void Wake();

    // One fewer than the hardware threads, at most kMaxWorkers: beyond that a frame's runs gain little.
    static int DefaultWorkerCount();

  private:
    using Invoke = void (*)(void*, int);

    // A thread's share of the iterations; next is taken by its owner and by threads that help.
    struct alignas(64) Share {
        std::atomic<int> next{0};
        int end = 0;
    };

    // The state word: the run's generation above kGenerationShift (wrapping), whether workers may
    // still join it (kOpen) and how many have joined and not finished (below kOpen). The run's
    // fields are written before a new generation is published and read only by workers that
    // joined. It is 32 bits wide so that waits sleep on the word itself and Wake rouses a single
    // worker: a wider word is waited on through a shared proxy that wakes every sleeper.
    static constexpr std::uint32_t kOpen = 1u << 8;
    static constexpr int kGenerationShift = 9;
    static constexpr std::uint32_t kActiveMask = kOpen - 1;
    static constexpr std::uint32_t kStopping = ~0u;

    void RunErased(int count, Invoke invoke, void* context);
    // Publishes a new generation, open for workers to join or not.
    void Publish(bool open);
    // Runs the iterations left, starting with share first.
    void Drain(int first);
    void WorkerLoop(int share);

    const int worker_count_;
    std::array<Share, kMaxWorkers + 1> shares_{};
    Invoke invoke_ = nullptr;
    void* context_ = nullptr;
    std::uint32_t generation_ = 0;
    std::atomic<std::uint32_t> state_{0};
    std::vector<std::thread> workers_;
};

}  // namespace Engine
