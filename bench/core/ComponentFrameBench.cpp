// One application frame over many components whose Update does nothing: the cost of the loop
// itself and the heap allocations it makes. In steady state a frame must allocate nothing.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/NullPlatform.h"
#include "engine/core/SceneRegistry.h"
#include "support/CountingAllocator.h"

namespace {

class EmptyUpdate : public Engine::Component {
  protected:
    void Update() override {}
};

// Each component sits on its own object, as note views and widgets do.
void BM_FrameOfEmptyUpdates(benchmark::State& state) {
    const std::int64_t count = state.range(0);
    Engine::SceneRegistry::Register("Bench/Components.scene", [count](Engine::Scene) {
        for (std::int64_t i = 0; i < count; ++i)
            Engine::GameObject::Create("Object " + std::to_string(i)).AddComponent<EmptyUpdate>();
    });
    Engine::NullPlatform platform;
    Engine::Application app(platform, Engine::ApplicationOptions{1.0 / 60.0});
    app.Start("Components");
    // The first frame starts every component; the measured ones are the steady state after it.
    app.RunFrame();

    std::uint64_t allocations = 0;
    for (auto _ : state) {
        Bench::AllocationScope scope;
        app.RunFrame();
        allocations += scope.Count();
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["components"] = static_cast<double>(count);
}
BENCHMARK(BM_FrameOfEmptyUpdates)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
