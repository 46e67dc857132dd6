// One gameplay frame of the gameplay manager on the real audio and hit-sound services (song clock
// tick, then the services in the frame's order, hit sounds sounding on the offline mixer) over the
// generated chart of 10,000 notes in automatic mode, and the heap allocations a frame makes once
// the play has run through the chart once (none). The offline mixing between frames, the audio
// thread's work, is not timed.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <sstream>
#include <thread>
#include <vector>

#include "GeneratedChart.h"
#include "audio/tervox/Tervox.h"
#include "audio/tervox/TervoxOffline.h"
#include "engine/audio/AudioSettings.h"
#include "engine/base/Time.h"
#include "engine/core/Application.h"
#include "engine/core/NullPlatform.h"
#include "engine/core/SceneRegistry.h"
#include "gameplay/audio/AudioService.h"
#include "gameplay/chart/ChartReader.h"
#include "gameplay/headless/HeadlessServiceSet.h"
#include "gameplay/hitsound/HitSoundService.h"
#include "gameplay/manager/GameplayManager.h"
#include "support/CountingAllocator.h"

namespace {

namespace Gameplay = Lumivane::Gameplay;
using Plugins::Tervox::Audio::Tervox;
using Plugins::Tervox::Audio::TervoxOffline;
using SongServiceSet = Gameplay::Headless::HeadlessServiceSet<Gameplay::Headless::NullRenderService,
                                                              Gameplay::Headless::NullParticleService,
                                                              Gameplay::HitSound::HitSoundService,
                                                              Gameplay::Audio::AudioService>;

constexpr int kRate = 48000;
constexpr double kFrameS = 1.0 / 60.0;
constexpr int kFrameMixFrames = kRate / 60;

std::shared_ptr<Engine::AudioClip> Tone(const char* name, double seconds, float level) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * kRate) * 2, level);
    return Engine::AudioClip::Create(name, samples, 2, kRate);
}

void BM_SongFrameAuto(benchmark::State& state) {
    Engine::AudioSettings::SetOutputSampleRate(kRate);
    TervoxOffline::Use(true);
    Tervox::LoadForEngine();
    {
        SongServiceSet services;
        Gameplay::GameplayManager* manager = nullptr;
        Engine::SceneRegistry::Register("Bench/Song Gameplay.scene", [&](Engine::Scene) {
            services = SongServiceSet::Build();
            services.hit_sounds->SetClips(Tone("tap", 0.05, 0.1f), Tone("catch", 0.05, 0.1f));
            manager = &services.registry->GetGameObject().AddComponent<Gameplay::GameplayManager>();
        });
        Engine::NullPlatform platform;
        Engine::Application app(platform, Engine::ApplicationOptions{kFrameS});
        app.Start("Song Gameplay");
        manager->SetJudgementMode(Gameplay::Judgement::JudgementInputMode::Auto);
        std::istringstream stream(Bench::GeneratedChartText());
        Engine::Task<> load =
            manager->LoadAsync(Gameplay::Chart::ChartReader(stream).Read(), Tone("song", 60.0, 0.0f), {});
        for (int i = 0; i < 20000 && !(load.IsCompleted() && manager->IsPlayable()); ++i) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            app.RunFrame();
        }
        const int total = services.score->Total();
        const int end_ms = 53000;
        // One frame: the mixer and the clocks move one step (untimed), then the manager's frame.
        auto frame = [&](bool timed) {
            if (timed) {
                state.PauseTiming();
            }
            TervoxOffline::Render({}, kFrameMixFrames);
            Engine::Time::AdvanceFrame(kFrameS);
            if (timed) {
                state.ResumeTiming();
            }
            manager->TickClock();
            manager->UpdateAt(manager->CurrentTime());
        };
        // One whole play first, so every queue, list and voice has reached its size.
        manager->Restart();
        while (manager->CurrentTime() < end_ms) {
            frame(false);
        }
        const bool all_precise = services.score->Score() == 1000000;
        manager->Restart();

        std::uint64_t allocations = 0;
        std::int64_t frames = 0;
        for (auto _ : state) {
            Bench::AllocationScope scope;
            frame(true);
            allocations += scope.Count();
            ++frames;
            if (manager->CurrentTime() >= end_ms) {
                state.PauseTiming();
                manager->Restart();
                state.ResumeTiming();
            }
        }
        state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
        state.counters["notes"] = total;
        state.counters["all_precise"] = all_precise ? 1 : 0;
    }
    Tervox::UnloadForEngine();
}
BENCHMARK(BM_SongFrameAuto)->Unit(benchmark::kMicrosecond);

}  // namespace
