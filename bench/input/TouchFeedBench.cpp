// One platform touch event with ten fingers down, fed through the touch handler's callback to a
// subscriber that copies each frame into a locked queue (what the game's touch collectors do): the
// time it takes and the heap allocations it makes. Feeding must allocate nothing.

#include <benchmark/benchmark.h>

#include <memory>
#include <mutex>
#include <vector>

#include "input/engine/android/AndroidTouchHandler.h"
#include "input/proxy/ScriptedTouchProxy.h"
#include "input/proxy/TouchProxyClasses.h"
#include "support/CountingAllocator.h"

namespace {

using Halvoric::Input::InputFrame;
using Halvoric::Input::InputFrameHandler;
using Halvoric::Input::InputIdentifier;
using Halvoric::Input::Engine::Android::AndroidTouchHandler;
using Halvoric::Input::Engine::Android::ScriptedTouchProxy;
using Halvoric::Input::Engine::Android::TouchProxyClasses;

constexpr int kFingers = 10;

struct LockedQueue {
    void OnInput(InputIdentifier identifier, InputFrame frame) {
        std::lock_guard lock(mutex);
        frames.push_back({identifier, frame});
    }
    struct Entry {
        InputIdentifier identifier;
        InputFrame frame;
    };
    std::mutex mutex;
    std::vector<Entry> frames;
};

void BM_TenFingerTouchEvent(benchmark::State& state) {
    auto proxy = std::make_shared<ScriptedTouchProxy>();
    TouchProxyClasses::Register(AndroidTouchHandler::kClassPath, [proxy] { return proxy; });
    AndroidTouchHandler handler;
    LockedQueue queue;
    queue.frames.reserve(kFingers * 2);
    handler.AddOnInput(InputFrameHandler::Bind<&LockedQueue::OnInput>(&queue));

    std::int64_t time_ms = 1000;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        Bench::AllocationScope scope;
        for (int finger = 0; finger < kFingers; ++finger)
            AndroidTouchHandler::OnFeed(finger, 2, time_ms, 100.0F * finger, 500.0F, 0.0F, 0.0F);
        AndroidTouchHandler::OnFeed(0, -2, time_ms, 0.0F, 0.0F, 0.0F, 0.0F);
        allocations += scope.Count();
        ++time_ms;
        std::lock_guard lock(queue.mutex);
        queue.frames.clear();
    }
    state.counters["allocations_per_event"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    handler.RemoveOnInput(InputFrameHandler::Bind<&LockedQueue::OnInput>(&queue));
    TouchProxyClasses::ResetStatics();
}
BENCHMARK(BM_TenFingerTouchEvent);

}  // namespace

BENCHMARK_MAIN();
