// The changelog notice with a text at its 64 KiB cap (655 lines of 99 characters): the cost of
// showing it (cleaning the text and laying out its blocks) and of one canvas update and batch of
// the shown panel, with the blocks near the viewport active as the panel keeps them, against the
// whole text in one active label. Reports CPU time and the batched vertices per frame.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/NullPlatform.h"
#include "engine/core/SceneRegistry.h"
#include "engine/ui/Canvas.h"
#include "prefabs/NoticePanel.h"
#include "prefabs/NoticePanelTemplate.h"

namespace {

std::string LongChangelog() {
    std::string text;
    while (text.size() < Lumivane::Prefabs::NoticePanel::kMaxTextBytes)
        text += std::string(99, 'x') + "\n";
    return text;
}

struct NoticeScene {
    NoticeScene() {
        Engine::SceneRegistry::Register("Bench/Notice.scene", [](Engine::Scene) {});
        app.Start("Notice");
        Engine::GameObject& root = Lumivane::Prefabs::NoticePanelTemplate::Build();
        canvas = root.GetComponent<Engine::Canvas>();
        panel = root.GetComponent<Lumivane::Prefabs::NoticePanel>();
    }
    void Frame() {
        Engine::Canvas::UpdateCanvases({1920, 1080});
        canvas->Batcher().Build(*canvas);
    }

    Engine::NullPlatform platform;
    Engine::Application app{platform, Engine::ApplicationOptions{1.0 / 60.0}};
    Engine::Canvas* canvas = nullptr;
    Lumivane::Prefabs::NoticePanel* panel = nullptr;
};

void BM_NoticeShowText(benchmark::State& state) {
    NoticeScene scene;
    const std::string text = LongChangelog();
    for (auto _ : state)
        scene.panel->ShowText(text);
}
BENCHMARK(BM_NoticeShowText)->Unit(benchmark::kMillisecond);

// Arg 0: the blocks as the panel keeps them; 1: every block active, as one label of the whole
// text would be drawn.
void BM_NoticeFrame(benchmark::State& state) {
    NoticeScene scene;
    scene.panel->ShowText(LongChangelog());
    scene.Frame();
    if (state.range(0) == 1) {
        for (const auto& block : scene.panel->Blocks())
            block->GetGameObject().SetActive(true);
    }
    for (auto _ : state)
        scene.Frame();
    state.counters["vertices"] = static_cast<double>(scene.canvas->Batcher().Vertices().size());
}
BENCHMARK(BM_NoticeFrame)->Arg(0)->Arg(1)->ArgName("all_blocks")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
