// One presented gameplay frame over the generated 10,000-note chart in automatic mode, with the
// game's note templates, shaders and atlas: the display pass through the render service (views
// from its pools, draw records for the batches), bar lines, then the track batch, the long-note
// batch (hook node sprites included) and the sync lines, and every pass of the pipeline recorded
// for the game's camera pose. Reports the draw calls per frame and the heap allocations per frame
// once a whole play has run (none). The drawn variant also draws the frame through the GL device
// and counts the device's draw calls.

#include <benchmark/benchmark.h>

#include <sstream>
#include <vector>

#include "GeneratedChart.h"
#include "engine/core/Application.h"
#include "engine/core/NullPlatform.h"
#include "engine/core/SceneRegistry.h"
#include "engine/gl/GlDevice.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "gameplay/camera/CameraLayout.h"
#include "gameplay/chart/ChartReader.h"
#include "gameplay/headless/HeadlessServiceSet.h"
#include "gameplay/manager/GameplayManager.h"
#include "gameplay/render/notes/NoteRenderFeature.h"
#include "gameplay/render/views/RenderService.h"
#include "gameplay/runtime/LaneGeometry.h"
#include "scenes/gameplay_scene/NoteSceneData.h"
#include "support/CountingAllocator.h"

namespace {

namespace Gameplay = Lumivane::Gameplay;
namespace Render = Lumivane::Gameplay::Render;

constexpr int kFrameMs = 16;

using ServiceSet = Gameplay::Headless::HeadlessServiceSet<Render::RenderService>;

// The game's camera pose for a 16:9 screen.
void AddCamera() {
    Engine::GameObject& camera = Engine::GameObject::Create("Main Camera");
    const float aspect = Gameplay::Camera::CameraLayout::AspectFactor(1920, 1080);
    camera.GetTransform().SetPosition(Gameplay::Camera::CameraLayout::BasePosition(aspect));
    camera.GetTransform().SetRotation(Gameplay::Camera::CameraLayout::BaseRotation(aspect));
    camera.AddComponent<Engine::Camera>().SetMain(true);
}

void BM_PresentedFrame(benchmark::State& state) {
    ServiceSet services;
    Engine::SceneRegistry::Register("Bench/Presented.scene", [&services](Engine::Scene) {
        services = ServiceSet::Build();
        Engine::GameObject& notes = Engine::GameObject::Create("Notes");
        Lumivane::Scenes::GameplayScene::NoteSceneData::Populate(*services.render, notes.GetTransform());
        AddCamera();
    });
    Engine::Screen::SetSize(1920, 1080);
    Engine::Resources::SetRoot(LUMIVANE_CONTENT_ROOT);
    Gameplay::Runtime::LaneGeometry::SetNoteSpeed(static_cast<float>(state.range(0)));
    // Drawn: the same frame also goes through the GL device offscreen (1920 x 1080 on this
    // machine's driver), with a one-pixel read-back so every frame's drawing finishes.
    const bool drawn = state.range(1) != 0;
    Engine::RenderPipeline pipeline;
    pipeline.AddFeature(std::make_unique<Render::NoteRenderFeature>());
    std::unique_ptr<Engine::SdlPlatform> gl;
    if (drawn) {
        try {
            gl = std::make_unique<Engine::SdlPlatform>(Engine::SdlPlatformOptions{1920, 1080, true, "bench"},
                                                       pipeline);
        } catch (const std::exception& failure) {
            state.SkipWithError(failure.what());
            return;
        }
    }
    Engine::NullPlatform platform;
    Engine::Application app(platform, Engine::ApplicationOptions{kFrameMs / 1000.0});
    app.Start("Presented");
    app.RunFrame();
    {
        std::istringstream stream(Bench::GeneratedChartText());
        services.chart->Load(Gameplay::Chart::ChartReader(stream).Read());
    }
    std::vector<Engine::DrawCommand> draws;
    std::vector<Engine::Color32> pixel;
    Render::RenderService& render = *services.render;
    const auto frame = [&](int t, bool draw) {
        services.Frame(t);
        render.TrackMeshBuilder()->Build();
        render.LongNoteMeshBuilder()->Build();
        render.SyncLines()->Write();
        if (gl && draw) {
            gl->Device().RenderFrame(pipeline);
            gl->Device().ReadPixels(nullptr, 1, 1, pixel);
        } else {
            pipeline.Record(*Engine::Camera::Main(), draws);
        }
    };
    int end_ms = 0;
    for (const auto* slide : services.chart->Group(0).Slides()) {
        end_ms = std::max(end_ms, slide->WindowEnd());
    }
    for (const auto* hook : services.chart->Group(0).Hooks()) {
        end_ms = std::max(end_ms, hook->WindowEnd());
    }
    // A whole play first, so every pool and array has its largest size; the drawn variant draws
    // every 32nd frame of it (about half a second, less than any note stays in view), so every
    // view has been uploaded once.
    for (int t = 0, i = 0; t <= end_ms; t += kFrameMs, ++i) {
        frame(t, i % 32 == 0);
    }
    services.audio->chart_time_ms = 0;
    services.chart->Resync();

    int t = 0;
    std::uint64_t allocations = 0;
    std::uint64_t draw_calls = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        Bench::AllocationScope scope;
        frame(t, true);
        allocations += scope.Count();
        draw_calls += gl ? static_cast<std::uint64_t>(gl->Device().DrawCallCount()) : draws.size();
        ++frames;
        t += kFrameMs;
        if (t > end_ms) {
            state.PauseTiming();
            t = 0;
            services.audio->chart_time_ms = 0;
            services.chart->Resync();
            state.ResumeTiming();
        }
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["draws_per_frame"] = static_cast<double>(draw_calls) / static_cast<double>(frames);
    state.counters["tracks_drawn"] = render.TrackMeshBuilder()->DrawnQuads();
}
// Note speed 1 (the most notes in view) and the game's default; recorded only, and drawn.
BENCHMARK(BM_PresentedFrame)
    ->ArgsProduct({{1, static_cast<int>(Gameplay::GameplayManager::kDefaultNoteSpeed)}, {0, 1}})
    ->ArgNames({"speed", "drawn"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
