// One canvas update and batch of a HUD-sized screen: 40 labels whose numbers change every frame
// (score-like texts of a fixed width) and 40 images. Reports CPU time, draws (batches) and heap
// allocations per frame; in steady state a frame must allocate nothing.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/NullPlatform.h"
#include "engine/core/SceneRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "support/CountingAllocator.h"

namespace {

void BM_CanvasFrame(benchmark::State& state) {
    Engine::SceneRegistry::Register("Bench/Canvas.scene", [](Engine::Scene) {});
    Engine::NullPlatform platform;
    Engine::Application app(platform, Engine::ApplicationOptions{1.0 / 60.0});
    app.Start("Canvas");
    Engine::GameObject& canvas_object = Engine::GameObject::Create<Engine::RectTransform>("HUD");
    Engine::Canvas& canvas = canvas_object.AddComponent<Engine::Canvas>();
    canvas_object.AddComponent<Engine::CanvasScaler>();
    std::vector<Engine::Label*> labels;
    for (int i = 0; i < 40; ++i) {
        Engine::GameObject& image =
            Engine::GameObject::Create<Engine::RectTransform>("Panel", &canvas_object.GetTransform());
        static_cast<Engine::RectTransform&>(image.GetTransform())
            .SetAnchoredPosition({i * 20.0f - 400.0f, 0});
        image.AddComponent<Engine::Image>().SetColor({0, 0, 0, 0.5f});
        Engine::GameObject& text =
            Engine::GameObject::Create<Engine::RectTransform>("Score", &image.GetTransform());
        static_cast<Engine::RectTransform&>(text.GetTransform()).SetSizeDelta({400, 60});
        labels.push_back(&text.AddComponent<Engine::Label>());
    }
    char buffer[32];
    std::int64_t frame = 0;
    auto update = [&] {
        ++frame;
        for (std::size_t i = 0; i < labels.size(); ++i) {
            std::snprintf(buffer, sizeof(buffer), "%07lld",
                          static_cast<long long>((frame * 37 + i) % 10000000));
            labels[i]->SetText(buffer);
        }
        Engine::Canvas::UpdateCanvases({1920, 1080});
        canvas.Batcher().Build(canvas);
    };
    // Warm up: every digit's glyph is in the atlas and every buffer at its working size.
    for (int i = 0; i < 20; ++i)
        update();

    std::uint64_t allocations = 0;
    for (auto _ : state) {
        Bench::AllocationScope scope;
        update();
        allocations += scope.Count();
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["draws"] = static_cast<double>(canvas.Batcher().Batches().size());
    state.counters["vertices"] = static_cast<double>(canvas.Batcher().Vertices().size());
}
BENCHMARK(BM_CanvasFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
