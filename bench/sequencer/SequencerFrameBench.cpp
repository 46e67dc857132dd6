// One application frame of a sample sequencer playing a dense looping track on the offline
// backend: the cost of scheduling and retiring samples, and the heap allocations it makes. In
// steady state a frame must allocate nothing, loop frames included.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "audio/sequencer/SampleSequencer.h"
#include "audio/sequencer/SampleTrack.h"
#include "audio/tervox/Tervox.h"
#include "audio/tervox/TervoxOffline.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/NullPlatform.h"
#include "engine/core/SceneRegistry.h"
#include "engine/tasks/MainThreadScheduler.h"
#include "support/CountingAllocator.h"

namespace {

using Plugins::Tervox::Audio::Sample;
using Plugins::Tervox::Audio::SampleSequencer;
using Plugins::Tervox::Audio::SampleTrack;
using Plugins::Tervox::Audio::Tervox;
using Plugins::Tervox::Audio::TervoxOffline;

constexpr int kRate = 48000;
constexpr int kFramesPerUpdate = kRate / 60;

// A track of `count` samples of 50 ms, one every 10 ms, looping after the last one has begun.
void BM_SequencerFrame(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    TervoxOffline::Use(true);
    Tervox::Create(kRate);
    Engine::SceneRegistry::Register("Bench/Sequencer.scene", [](Engine::Scene) {});
    Engine::NullPlatform platform;
    Engine::Application app(platform, Engine::ApplicationOptions{1.0 / 60.0});
    app.Start("Sequencer");

    const auto clip = Engine::AudioClip::Create("tick", std::vector<float>(kRate / 20 * 2, 0.1f), 2, kRate);
    std::vector<std::shared_ptr<Sample>> samples;
    std::vector<Engine::Task<bool>> loads;
    for (int i = 0; i < count; ++i) {
        auto sample = std::make_shared<Sample>();
        sample->SetPlaybackMixer(Plugins::Tervox::Audio::Mixer::Buffered);
        sample->SetOffset(i * 0.01);
        loads.push_back(sample->Load(clip));
        samples.push_back(std::move(sample));
    }
    const auto all_loaded = [&] {
        for (const auto& load : loads) {
            if (!load.IsCompleted())
                return false;
        }
        return true;
    };
    while (!all_loaded()) {
        Engine::MainThreadScheduler::Current()->WaitForPostedWorkForTesting(std::chrono::milliseconds(2));
        app.RunFrame();
    }

    auto track = std::make_shared<SampleTrack>();
    track->SetSamples(samples);
    SampleSequencer& sequencer = Engine::GameObject::Create("Sequencer").AddComponent<SampleSequencer>();
    sequencer.SetTrack(track);
    sequencer.SetLoopTime(count * 0.01);
    sequencer.Play(0.0);
    // The first frame starts the component; the measured ones are the steady state after it.
    app.RunFrame();

    std::uint64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TervoxOffline::Render({}, kFramesPerUpdate);
        state.ResumeTiming();
        Bench::AllocationScope scope;
        app.RunFrame();
        allocations += scope.Count();
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["samples"] = count;
    app.Shutdown();
    samples.clear();
    track.reset();
    Tervox::Destroy();
}
BENCHMARK(BM_SequencerFrame)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
