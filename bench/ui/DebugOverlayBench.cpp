// One frame of the two debug overlay panels on a scaled overlay canvas: the performance gauge
// (its graph rebuilt every frame, its text every half second) and the log console, once with a
// quiet log and once with a new line logged every frame, so the console redraws each frame.
// Reports CPU time and heap allocations per frame; in steady state a frame must allocate nothing.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/NullPlatform.h"
#include "engine/core/SceneRegistry.h"
#include "engine/diagnostics/LogConsole.h"
#include "engine/diagnostics/PerformanceGauge.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "support/CountingAllocator.h"

namespace {

template <typename T>
void AddPanel(Engine::GameObject& canvas, Engine::Vector2 size) {
    Engine::GameObject& panel =
        Engine::GameObject::Create<Engine::RectTransform>("Panel", &canvas.GetTransform());
    static_cast<Engine::RectTransform&>(panel.GetTransform()).SetSizeDelta(size);
    panel.AddComponent<T>();
}

void BM_DebugOverlayFrame(benchmark::State& state) {
    const bool log_every_frame = state.range(0) != 0;
    Engine::SceneRegistry::Register("Bench/Overlay.scene", [](Engine::Scene) {});
    Engine::NullPlatform platform;
    Engine::Application app(platform, Engine::ApplicationOptions{1.0 / 60.0});
    app.Start("Overlay");
    // Lines still reach the console; they are not printed.
    Engine::Log::SetQuiet(true);
    Engine::GameObject& canvas_object = Engine::GameObject::Create<Engine::RectTransform>("Overlay");
    Engine::Canvas& canvas = canvas_object.AddComponent<Engine::Canvas>();
    canvas_object.AddComponent<Engine::CanvasScaler>();
    AddPanel<Engine::PerformanceGauge>(canvas_object, {460, 190});
    AddPanel<Engine::LogConsole>(canvas_object, {1100, 420});

    // Short enough for the log's strings to stay inline.
    char line[16];
    std::int64_t frame = 0;
    auto update = [&] {
        ++frame;
        if (log_every_frame) {
            std::snprintf(line, sizeof(line), "frame %07lld", static_cast<long long>(frame % 10000000));
            Engine::Log::Info(line);
        }
        app.RunFrame();
        Engine::Canvas::UpdateCanvases({1920, 1080});
        canvas.Batcher().Build(canvas);
    };
    // Warm up: the graph full, every glyph in the atlas, every text at its longest.
    for (int i = 0; i < 300; ++i)
        update();

    std::uint64_t allocations = 0;
    for (auto _ : state) {
        Bench::AllocationScope scope;
        update();
        allocations += scope.Count();
    }
    Engine::Log::SetQuiet(false);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["vertices"] = static_cast<double>(canvas.Batcher().Vertices().size());
}
BENCHMARK(BM_DebugOverlayFrame)->Arg(0)->Arg(1)->ArgName("log_every_frame")->Unit(benchmark::kMicrosecond);

}  // namespace
