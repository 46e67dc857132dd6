// One frame of the whole play screen, the gameplay scene as the game builds it (notes, lines,
// sky, particles, camera and the HUD with its score, accuracy, health, combo, title and frame
// rate), over the generated 10,000-note chart in automatic mode after one whole play has run.
// BM_PlayScreenFrame/N plays the generated chart of N notes (1,000, 10,000 and 100,000 at one
// density, so the frame should cost the same: it depends on what is on screen; only the frames from 3 s
// into a play until 3 s before the chart's end are timed, where the screen is full) and times the engine
// frame (the offline mix of the hit sounds included) and the recording of every camera's draws, the UI's
// canvas update and batching among them, at 1920 x 1080 without a GPU; its draws are the recorded draw
// commands. BM_PlayScreenFrameGl runs the same frame on the offscreen GL platform and reports the draw calls
// the GL device issued; it draws at 480 x 270 so that Mesa's software rasteriser on this machine does not
// swamp the figure (the draws do not depend on the size). BM_PlayScreenFrameHook/N plays a chart of one hook
// of N nodes. All report heap allocations per frame (none in steady state) and the median, 99th percentile
// and largest frame time of the measured frames.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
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
// At most this long a play (past the 10,000-note chart's last judgement, before the 60 s song ends).
constexpr int kEndMs = 53000;
// The measured frames lie in this part of a play: the screen has filled with the notes that start at
// 1 s, and a chart that ends sooner is still full until 3 s before its end, so charts of one density
// are timed on equally full screens.
constexpr int kFullFromMs = 3000;
constexpr int kFullBeforeEndMs = 3000;
// A whole play's frames, measured in one run: the scene is built once per run, and the warm-up
// play is long.
constexpr int kMeasuredFrames = 3300;

struct Counts {
    std::uint64_t allocations = 0;
    std::uint64_t draws = 0;
    std::int64_t frames = 0;
};

// The frame times' quantile q (0 to 1) in microseconds; sorts them.
double QuantileUs(std::vector<double>& seconds, double q) {
    std::sort(seconds.begin(), seconds.end());
    const auto at = static_cast<std::size_t>(q * static_cast<double>(seconds.size() - 1) + 0.5);
    return seconds[at] * 1e6;
}

// Plays chart_text (ending at end_ms) in the gameplay scene on platform and times the frames from
// kFullFromMs to measured_end_ms, replaying as needed; frame() runs one frame and returns its draws.
template <class Frame>
void RunPlay(benchmark::State& state,
             Engine::IPlatform& platform,
             const std::string& chart_text,
             int end_ms,
             int measured_end_ms,
             Frame frame) {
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
    std::istringstream stream(chart_text);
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
    while (manager->CurrentTime() < end_ms)
        frame(app);
    const Gameplay::IScoreService* score = Gameplay::Services::Find<&Gameplay::IGameplayServices::Score>();
    const bool all_precise = score != nullptr && score->Score() == 1000000;
    manager->Restart();

    Counts counts;
    std::vector<double> seconds;
    seconds.reserve(static_cast<std::size_t>(state.max_iterations));
    const auto measured = [&] {
        return manager->CurrentTime() >= kFullFromMs && manager->CurrentTime() < measured_end_ms;
    };
    for (auto _ : state) {
        if (!measured()) {
            state.PauseTiming();
            while (!measured()) {
                if (manager->CurrentTime() >= measured_end_ms) {
                    manager->Restart();
                } else {
                    frame(app);
                }
            }
            state.ResumeTiming();
        }
        const auto start = std::chrono::steady_clock::now();
        Bench::AllocationScope scope;
        counts.draws += frame(app);
        counts.allocations += scope.Count();
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        ++counts.frames;
    }
    const auto frames = static_cast<double>(counts.frames);
    state.counters["allocs_per_frame"] = static_cast<double>(counts.allocations) / frames;
    state.counters["draws_per_frame"] = static_cast<double>(counts.draws) / frames;
    state.counters["notes"] = score != nullptr ? score->Total() : 0;
    state.counters["all_precise"] = all_precise ? 1 : 0;
    state.counters["p50_us"] = QuantileUs(seconds, 0.5);
    state.counters["p99_us"] = QuantileUs(seconds, 0.99);
    state.counters["max_us"] = QuantileUs(seconds, 1.0);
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

// The engine frame and the recording of every camera's draws without a GPU.
void RunRecordedPlay(benchmark::State& state,
                     const std::string& chart_text,
                     int end_ms,
                     int measured_end_ms) {
    Prepare();
    Engine::Screen::SetSize(kWidth, kHeight);
    Engine::NullPlatform platform;
    std::vector<Engine::DrawCommand> begin_draws;
    std::vector<Engine::DrawCommand> draws;
    RunPlay(state, platform, chart_text, end_ms, measured_end_ms, [&](Engine::Application& app) {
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

void BM_PlayScreenFrame(benchmark::State& state) {
    const int notes = static_cast<int>(state.range(0));
    const int end_ms = Bench::GeneratedChartEndMs(notes);
    RunRecordedPlay(state, Bench::GeneratedChartText(notes), std::min(kEndMs, end_ms),
                    std::min(kEndMs, end_ms - kFullBeforeEndMs));
}
BENCHMARK(BM_PlayScreenFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kMeasuredFrames)
    ->Arg(Bench::kNotes)
    ->Arg(1000)
    ->Arg(100000);

// One hook of 10,000 nodes, 50 ms apart: about a hundred of its segments are on screen at a time.
void BM_PlayScreenFrameHook(benchmark::State& state) {
    RunRecordedPlay(state, Bench::GeneratedHookChartText(static_cast<int>(state.range(0))), kEndMs, kEndMs);
}
BENCHMARK(BM_PlayScreenFrameHook)->Unit(benchmark::kMicrosecond)->Iterations(kMeasuredFrames)->Arg(10000);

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
    RunPlay(state, *platform, Bench::GeneratedChartText(), kEndMs, kEndMs, [&](Engine::Application& app) {
        app.RunFrame();
        return static_cast<std::uint64_t>(platform->Device().DrawCallCount());
    });
}
BENCHMARK(BM_PlayScreenFrameGl)->Unit(benchmark::kMicrosecond)->Iterations(kMeasuredFrames);

}  // namespace

BENCHMARK_MAIN();
