// The sky's per-frame work in a play: the flow at the frame's chart time with the health tints
// (as the gameplay manager updates it), the tints' easing, and the begin-camera step at the
// gameplay camera (keywords, body rays and the recorded quarter-resolution body pass). Reports the
// heap allocations per frame once it has run a while (none).

#include <benchmark/benchmark.h>

#include <sstream>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/NullPlatform.h"
#include "engine/core/SceneRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "gameplay/background/SkyboxFlowController.h"
#include "gameplay/camera/CameraService.h"
#include "gameplay/chart/ChartReader.h"
#include "gameplay/headless/HeadlessServiceSet.h"
#include "gameplay/manager/GameplayManager.h"
#include "gameplay/runtime/GameplayConstants.h"
#include "scenes/gameplay_scene/SkySceneData.h"
#include "support/CountingAllocator.h"

namespace {

namespace Gameplay = Lumivane::Gameplay;

constexpr int kFrameMs = 16;

void BM_SkyFrame(benchmark::State& state) {
    Gameplay::Headless::HeadlessServiceSet<> services;
    Gameplay::Background::SkyboxFlowController* sky = nullptr;
    Engine::Camera* camera = nullptr;
    Engine::SceneRegistry::Register("Bench/Sky.scene", [&](Engine::Scene) {
        services = Gameplay::Headless::HeadlessServiceSet<>::Build();
        camera = &Engine::GameObject::Create("Main Camera").AddComponent<Engine::Camera>();
        Gameplay::Camera::CameraServiceSetup setup;
        setup.gameplayCamera = camera;
        auto& cameras =
            services.registry->GetGameObject().AddComponent<Gameplay::Camera::CameraService>(setup);
        services.registry->SetCameraService(cameras);
        auto& manager = services.registry->GetGameObject().AddComponent<Gameplay::GameplayManager>();
        sky = &Lumivane::Scenes::GameplayScene::SkySceneData::Populate(manager);
    });
    Engine::Screen::SetSize(1920, 1080);
    Engine::NullPlatform platform;
    Engine::Application app(platform, Engine::ApplicationOptions{kFrameMs / 1000.0});
    app.Start("Sky");
    {
        std::istringstream stream("OFFSET(0);\nBPM(0,120);\nSV(0,1);\nSV(4000,-2);\nTAP(1000,0);\n");
        services.chart->Load(Gameplay::Chart::ChartReader(stream).Read());
    }
    app.RunFrame();
    std::vector<Engine::DrawCommand> draws;
    Engine::RenderPipeline& pipeline = Engine::RenderPipeline::Default();
    const auto frame = [&](int t) {
        // Health falls and rises again, so the tints keep easing.
        const float health = static_cast<float>((t / 500) % 10) / 10.0f;
        sky->UpdateFlow(static_cast<float>(t));
        sky->SetBlood(Gameplay::Runtime::GameplayConstants::BloodLevel(health));
        sky->SetBloodGray(Gameplay::GameplayManager::BloodGray(health));
        app.RunFrame();
        pipeline.BeginCamera(*camera, draws);
    };
    int t = 0;
    for (; t < 8000; t += kFrameMs)
        frame(t);
    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        Bench::AllocationScope scope;
        frame(t);
        allocations += scope.Count();
        ++frames;
        t = t >= 8000 ? 0 : t + kFrameMs;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["body_draws"] = static_cast<double>(draws.size());
}
BENCHMARK(BM_SkyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
