// One presented gameplay frame over the generated 10,000-note chart in automatic mode: the display
// pass through the render service (views from its pools, draw records for the batches), bar lines,
// then the track batch, the long-note batch and the sync lines, and the note pass recorded for the
// camera. Reports the draw calls per frame and the heap allocations per frame once a whole play
// has run (none).

#include <benchmark/benchmark.h>

#include <sstream>
#include <vector>

#include "GeneratedChart.h"
#include "app/lumivane-play/HeadlessServiceSet.h"
#include "engine/core/Application.h"
#include "engine/core/NullPlatform.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/SceneRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/chart/ChartReader.h"
#include "gameplay/render/notes/NoteRenderFeature.h"
#include "gameplay/render/views/RenderService.h"
#include "support/CountingAllocator.h"

namespace {

namespace Gameplay = Lumivane::Gameplay;
namespace Render = Lumivane::Gameplay::Render;

constexpr int kFrameMs = 16;

using ServiceSet = Gameplay::Headless::HeadlessServiceSet<Render::RenderService>;

Engine::GameObject& NoteView() {
    Engine::GameObject& object = Engine::GameObject::Create("Note");
    object.AddComponent<Engine::SpriteRenderer>();
    return object;
}

Engine::GameObject& HookNode() {
    Engine::GameObject& object = Engine::GameObject::Create("Hook Node");
    Engine::GameObject& single = Engine::GameObject::Create("Single", &object.GetTransform());
    auto& view = object.AddComponent<Render::HookNodeView>();
    view.Single = &single;
    view.SingleNodeSpriteRenderer = &single.AddComponent<Engine::SpriteRenderer>();
    return object;
}

Engine::GameObject& SlideNode() {
    Engine::GameObject& object = Engine::GameObject::Create("Slide Node");
    auto& view = object.AddComponent<Render::SlideNodeView>();
    view.Tip = &Engine::GameObject::Create("Tip", &object.GetTransform());
    view.Mid = &Engine::GameObject::Create("Mid", &object.GetTransform());
    return object;
}

const Engine::ObjectTemplate kNote{"Bench/Note", NoteView};
const Engine::ObjectTemplate kHookNode{"Bench/Hook Node", HookNode};
const Engine::ObjectTemplate kSlideNode{"Bench/Slide Node", SlideNode};

void Configure(Render::RenderService& service, Engine::Transform& root) {
    Engine::Texture2D& page = Engine::Texture2D::Create("NoteAtlas", 64, 64);
    Engine::SpriteAtlas& atlas = Engine::SpriteAtlas::Create("NoteAtlas");
    Engine::Sprite& sprite = Engine::Sprite::Create("Body", &page, {0.0f, 0.0f, 32.0f, 32.0f}, {0.5f, 0.0f});
    atlas.Add(sprite);
    Engine::Shader* shader = Engine::Shader::Find("Unlit/Transparent");
    auto& hooks = Engine::GameObject::Create("Hook Bodies").AddComponent<Render::HookBodyMeshBuilder>();
    hooks.bodySprite = &sprite;
    hooks.lineSprite = &sprite;
    auto& slides = Engine::GameObject::Create("Slide Bodies").AddComponent<Render::SlideBodyMeshBuilder>();
    slides.bodyTexture = &sprite;
    slides.lineTexture = &sprite;
    auto& bars = Engine::GameObject::Create("Bar Lines").AddComponent<Render::BeatLineMeshBuilder>();
    bars.lineShader = shader;
    auto& sync = Engine::GameObject::Create("Sync Lines").AddComponent<Render::SyncLineMeshBuilder>();
    sync.lineShader = shader;
    for (auto* field : {&service.tapNoteTemplate, &service.trackJudgeLineTemplate,
                        &service.trackTapNoteTemplate, &service.catchNoteTemplate}) {
        *field = &kNote;
    }
    service.hookNodeTemplate = &kHookNode;
    service.slideNodeTemplate = &kSlideNode;
    service.trackSprite = &sprite;
    for (auto* parent : {&service.tapNoteParent, &service.trackParent, &service.trackTapNoteParent,
                         &service.catchNoteParent, &service.hookNodeParent, &service.slideNodeParent}) {
        *parent = &root;
    }
    service.trackMaterial = &Engine::Material::Create(shader, "Track");
    service.longNoteMaterial = &Engine::Material::Create(shader, "LongNote");
    service.noteAtlas = &atlas;
    service.hookBodyMeshBuilder = &hooks;
    service.slideBodyMeshBuilder = &slides;
    service.beatLines = &bars;
    service.syncLines = &sync;
    Engine::GameObject& camera = Engine::GameObject::Create("Main Camera");
    camera.GetTransform().SetPosition({0.0f, 9.0f, -10.0f});
    camera.GetTransform().SetRotation(Engine::Quaternion::Euler(30.0f, 0.0f, 0.0f));
    camera.AddComponent<Engine::Camera>().SetMain(true);
}

void BM_PresentedFrame(benchmark::State& state) {
    ServiceSet services;
    Engine::SceneRegistry::Register("Bench/Presented.scene", [&services](Engine::Scene) {
        services = ServiceSet::Build();
        Configure(*services.render, services.render->GetTransform());
    });
    Engine::Screen::SetSize(1920, 1080);
    Engine::NullPlatform platform;
    Engine::Application app(platform, Engine::ApplicationOptions{kFrameMs / 1000.0});
    app.Start("Presented");
    app.RunFrame();
    {
        std::istringstream stream(Bench::GeneratedChartText());
        services.chart->Load(Gameplay::Chart::ChartReader(stream).Read());
    }
    Engine::RenderPipeline pipeline;
    pipeline.AddFeature(std::make_unique<Render::NoteRenderFeature>());
    std::vector<Engine::DrawCommand> draws;
    Render::RenderService& render = *services.render;
    const auto frame = [&](int t) {
        services.Frame(t);
        render.TrackMeshBuilder()->Build();
        render.LongNoteMeshBuilder()->Build();
        render.SyncLines()->Write();
        pipeline.Record(*Engine::Camera::Main(), draws);
    };
    int end_ms = 0;
    for (const auto* slide : services.chart->Group(0).Slides()) {
        end_ms = std::max(end_ms, slide->WindowEnd());
    }
    for (const auto* hook : services.chart->Group(0).Hooks()) {
        end_ms = std::max(end_ms, hook->WindowEnd());
    }
    for (int t = 0; t <= end_ms; t += kFrameMs) {
        frame(t);
    }
    services.audio->chart_time_ms = 0;
    services.chart->Resync();

    int t = 0;
    std::uint64_t allocations = 0;
    std::uint64_t draw_calls = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        Bench::AllocationScope scope;
        frame(t);
        allocations += scope.Count();
        draw_calls += draws.size();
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
BENCHMARK(BM_PresentedFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
