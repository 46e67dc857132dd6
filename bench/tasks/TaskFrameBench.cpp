// A frame that resumes many awaiting tasks: the time it takes and the heap allocations it makes.
// In steady state a resumed await must allocate nothing; a task that starts and finishes within
// the measured frames allocates its coroutine frame and nothing more.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/base/Exceptions.h"
#include "engine/base/Time.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/MainThreadScheduler.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/YieldAwaiter.h"
#include "support/CountingAllocator.h"

namespace {

using Engine::CancellationToken;
using Engine::PlayerLoopTiming;
using Engine::Task;

constexpr double kFrameSeconds = 1.0 / 60.0;

void RunFrame(Engine::MainThreadScheduler& scheduler) {
    Engine::Time::AdvanceFrame(kFrameSeconds);
    scheduler.Run(PlayerLoopTiming::Update);
    scheduler.Run(PlayerLoopTiming::LateUpdate);
    scheduler.Run(PlayerLoopTiming::EndOfFrame);
}

Task<void> AwaitEveryFrame(CancellationToken token, std::int64_t& resumed) {
    try {
        for (;;) {
            co_await Engine::NextFrame(PlayerLoopTiming::Update, token);
            ++resumed;
        }
    } catch (const Engine::OperationCanceledException&) {
    }
}

// Tasks that each await the next frame, forever: one benchmark iteration is one frame.
void BM_FrameResumingAwaitingTasks(benchmark::State& state) {
    Engine::Time::Reset();
    Engine::MainThreadScheduler scheduler;
    Engine::CancellationTokenSource source;
    std::int64_t resumed = 0;
    for (std::int64_t i = 0; i < state.range(0); ++i)
        AwaitEveryFrame(source.Token(), resumed).Forget();
    RunFrame(scheduler);
    resumed = 0;

    std::uint64_t allocations = 0;
    for (auto _ : state) {
        Bench::AllocationScope scope;
        RunFrame(scheduler);
        allocations += scope.Count();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["resumed_per_frame"] = static_cast<double>(resumed) / frames;
    source.Cancel();
}
BENCHMARK(BM_FrameResumingAwaitingTasks)->Arg(1000);

Task<void> AwaitOneFrame(CancellationToken token) {
    co_await Engine::NextFrame(PlayerLoopTiming::Update, token);
}

// Tasks started, resumed once and finished: the allocations per task are its coroutine frame.
void BM_StartAndFinishTasks(benchmark::State& state) {
    Engine::Time::Reset();
    Engine::MainThreadScheduler scheduler;
    Engine::CancellationTokenSource source;
    RunFrame(scheduler);

    std::uint64_t allocations = 0;
    for (auto _ : state) {
        Bench::AllocationScope scope;
        for (std::int64_t i = 0; i < state.range(0); ++i)
            AwaitOneFrame(source.Token()).Forget();
        RunFrame(scheduler);
        allocations += scope.Count();
    }
    state.counters["allocations_per_task"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations() * state.range(0));
}
BENCHMARK(BM_StartAndFinishTasks)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
