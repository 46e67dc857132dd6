// One application frame over many components whose Update does nothing, and one that switches
// pooled objects off and on: the cost of the loop itself and the heap allocations it makes. In
// steady state a frame must allocate nothing.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/NullPlatform.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/WeakHandle.h"
#include "support/CountingAllocator.h"

namespace {

// One benchmark iteration is one frame; reports the heap allocations per frame.
void MeasureFrames(benchmark::State& state, Engine::Application& app) {
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        Bench::AllocationScope scope;
        app.RunFrame();
        allocations += scope.Count();
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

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

    MeasureFrames(state, app);
    state.counters["components"] = static_cast<double>(count);
}
BENCHMARK(BM_FrameOfEmptyUpdates)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Pooled views are switched off and on every frame; each toggle runs OnDisable or OnEnable.
class Toggler : public Engine::Component {
  public:
    std::vector<Engine::WeakHandle<Engine::GameObject>> targets;

  protected:
    void Update() override {
        for (const auto& target : targets)
            target->SetActive(!target->ActiveSelf());
    }
};

void BM_FrameTogglingPooledObjects(benchmark::State& state) {
    const std::int64_t count = state.range(0);
    Engine::SceneRegistry::Register("Bench/Pool.scene", [count](Engine::Scene) {
        Toggler& toggler = Engine::GameObject::Create("Pool").AddComponent<Toggler>();
        for (std::int64_t i = 0; i < count; ++i) {
            Engine::GameObject& view = Engine::GameObject::Create("View", &toggler.GetTransform());
            view.AddComponent<EmptyUpdate>();
            toggler.targets.emplace_back(view);
        }
    });
    Engine::NullPlatform platform;
    Engine::Application app(platform, Engine::ApplicationOptions{1.0 / 60.0});
    app.Start("Pool");
    // Two frames: every view has been switched both ways once, so every list is at its size.
    app.RunFrame();
    app.RunFrame();

    MeasureFrames(state, app);
    state.counters["toggles_per_frame"] = static_cast<double>(count);
}
BENCHMARK(BM_FrameTogglingPooledObjects)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
