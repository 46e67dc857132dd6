// One frame of the whole play screen, the gameplay scene as the game builds it (notes, lines,
// sky, particles, camera and the HUD with its score, accuracy, health, combo, title and frame
// rate), over the generated 10,000-note chart in automatic mode after one whole play has run.
// BM_PlayScreenFrame times the engine frame (the offline mix of the hit sounds included) and the
// recording of every camera's draws, the UI's canvas update and batching among them, at 1920 x
// 1080 without a GPU; its draws are the recorded draw commands. BM_PlayScreenFrameGl runs the same
// frame on the offscreen GL platform and reports the draw calls the GL device issued; it draws at
// 480 x 270 so that Mesa's software rasteriser on this machine does not swamp the figure (the
// draws do not depend on the size). Both report heap allocations per frame (none in steady state).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#include "GeneratedChart.h"
#include "app/GameRegistration.h"
#include "app/OfflineAudioPlatform.h"
#include "audio/tervox/TervoxOffline.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSettings.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/NullPlatform.h"
#include "engine/gl/GlDevice.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "gameplay/chart/ChartReader.h"
#include "gameplay/manager/GameplayManager.h"
#include "gameplay/services/Services.h"
#include "scenes/gameplay_scene/GameplaySceneBuilder.h"
#include "support/CountingAllocator.h"

namespace {

namespace Gameplay = Lumivane::Gameplay;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kGlWidth = 480;
constexpr int kGlHeight = 270;
constexpr int kRate = 48000;
constexpr double kFrameS = 1.0 / 60.0;
// Past the generated chart's last judgement, before the 60 s song ends.
constexpr int kEndMs = 53000;
// A whole play's frames, measured in one run: the scene is built once per run, and the warm-up
// play is long.
constexpr int kMeasuredFrames = 3300;

struct Counts {
    std::uint64_t allocations = 0;
    std::uint64_t draws = 0;
    std::int64_t frames = 0;
};

// Plays the chart in the gameplay scene on platform; frame() runs one frame and returns its draws.
template <class Frame>
void RunPlay(benchmark::State& state, Engine::IPlatform& platform, Frame frame) {
    Lumivane::App::OfflineAudioPlatform offline(platform);
    Engine::Application app(offline, Engine::ApplicationOptions{kFrameS});
    app.Start(Lumivane::Scenes::GameplayScene::GameplaySceneBuilder::kLocation,
              Lumivane::App::MakeStartupHooks());
    Gameplay::GameplayManager* manager = Gameplay::GameplayManager::Instance();
    if (manager == nullptr) {
        state.SkipWithError("the gameplay scene has no manager");
        return;
    }
    manager->SetJudgementMode(Gameplay::Judgement::JudgementInputMode::Auto);
    manager->SetSongInfo("Lumen Drift (benchmark chart of ten thousand notes)", "Insane 15");
    std::istringstream stream(Bench::GeneratedChartText());
    const std::vector<float> silence(static_cast<std::size_t>(60 * kRate), 0.0f);
    Engine::Task<> load = manager->LoadAsync(Gameplay::Chart::ChartReader(stream).Read(),
                                             Engine::AudioClip::Create("Silence", silence, 1, kRate), {});
    for (int i = 0; i < 20000 && !(load.IsCompleted() && manager->IsPlayable()); ++i) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        app.RunFrame();
    }
    if (!manager->IsPlayable()) {
        state.SkipWithError("the chart did not load");
        return;
    }
    // One whole play first, so every pool, list, mesh and label has reached its size.
    manager->Restart();
    while (manager->CurrentTime() < kEndMs)
        frame(app);
    const Gameplay::IScoreService* score = Gameplay::Services::Find<&Gameplay::IGameplayServices::Score>();
    const bool all_precise = score != nullptr && score->Score() == 1000000;
    manager->Restart();

    Counts counts;
    for (auto _ : state) {
        Bench::AllocationScope scope;
        counts.draws += frame(app);
        counts.allocations += scope.Count();
        ++counts.frames;
        if (manager->CurrentTime() >= kEndMs) {
            state.PauseTiming();
            manager->Restart();
            state.ResumeTiming();
        }
    }
    const auto frames = static_cast<double>(counts.frames);
    state.counters["allocs_per_frame"] = static_cast<double>(counts.allocations) / frames;
    state.counters["draws_per_frame"] = static_cast<double>(counts.draws) / frames;
    state.counters["notes"] = score != nullptr ? score->Total() : 0;
    state.counters["all_precise"] = all_precise ? 1 : 0;
}

void Prepare() {
    Engine::Log::SetQuiet(true);
    Engine::AudioSettings::SetOutputSampleRate(kRate);
    Plugins::Tervox::Audio::TervoxOffline::Use(true);
    Engine::Resources::SetRoot(LUMIVANE_CONTENT_ROOT);
    static const bool registered = [] {
        Lumivane::App::RegisterScenesAndTemplates();
        Lumivane::App::AddRenderFeatures(Engine::RenderPipeline::Default());
        return true;
    }();
    (void)registered;
}

void BM_PlayScreenFrame(benchmark::State& state) {
    Prepare();
    Engine::Screen::SetSize(kWidth, kHeight);
    Engine::NullPlatform platform;
    std::vector<Engine::DrawCommand> begin_draws;
    std::vector<Engine::DrawCommand> draws;
    RunPlay(state, platform, [&](Engine::Application& app) {
        app.RunFrame();
        std::uint64_t count = 0;
        for (const Engine::Camera* camera : Engine::Camera::AllCameras()) {
            if (!camera->IsActiveAndEnabled())
                continue;
            Engine::RenderPipeline::Default().BeginCamera(*camera, begin_draws);
            Engine::RenderPipeline::Default().Record(*camera, draws);
            count += begin_draws.size() + draws.size();
        }
        return count;
    });
}
BENCHMARK(BM_PlayScreenFrame)->Unit(benchmark::kMicrosecond)->Iterations(kMeasuredFrames);

void BM_PlayScreenFrameGl(benchmark::State& state) {
    Prepare();
    std::unique_ptr<Engine::SdlPlatform> platform;
    try {
        platform = std::make_unique<Engine::SdlPlatform>(
            Engine::SdlPlatformOptions{kGlWidth, kGlHeight, true, "Lumivane bench"},
            Engine::RenderPipeline::Default());
    } catch (const std::exception& failure) {
        state.SkipWithError(failure.what());
        return;
    }
    RunPlay(state, *platform, [&](Engine::Application& app) {
        app.RunFrame();
        return static_cast<std::uint64_t>(platform->Device().DrawCallCount());
    });
}
BENCHMARK(BM_PlayScreenFrameGl)->Unit(benchmark::kMicrosecond)->Iterations(kMeasuredFrames);

}  // namespace

BENCHMARK_MAIN();
