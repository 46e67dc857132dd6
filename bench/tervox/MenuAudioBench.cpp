// The audio callback's cost in the menus: one 256-frame block at 48 kHz (the block the SDL output
// asks for) while engine audio sources play the menu music's loop on both of its voices (one
// repetition overlapping the next), four interface effects (the pause loop and three one-shots) and
// a song preview, reported as a share of the block's duration, with the heap allocations a block
// makes. One-shots that end are started again between blocks, outside the timing, as the main
// thread would.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/NullPlatform.h"
#include "engine/core/SceneRegistry.h"
#include "support/CountingAllocator.h"
#include "tervox/TervoxCore.h"

namespace {

constexpr int kRate = 48000;
constexpr int kBlock = 256;

std::shared_ptr<Engine::AudioClip> Tone(const char* name, double seconds, double hz) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * kRate) * 2);
    for (std::size_t i = 0; i < samples.size() / 2; ++i)
        samples[i * 2] = samples[i * 2 + 1] = static_cast<float>(0.05 * std::sin(2 * M_PI * hz * i / kRate));
    return Engine::AudioClip::Create(name, samples, 2, kRate);
}

Engine::AudioSource& Source(const char* name, std::shared_ptr<Engine::AudioClip> clip) {
    Engine::AudioSource& source = Engine::GameObject::Create(name).AddComponent<Engine::AudioSource>();
    source.SetClip(std::move(clip));
    return source;
}

void MenuAudioBlock(benchmark::State& state) {
    TervoxOffline_Use(1);
    Tervox_Create(kRate);
    Engine::SceneRegistry::Register("Bench/Menu Audio.scene", [](Engine::Scene) {});
    Engine::NullPlatform platform;
    auto app = std::make_unique<Engine::Application>(platform, Engine::ApplicationOptions{1.0 / 60.0});
    app->Start("Menu Audio");

    // A short loop, so its seams fall inside the measured blocks.
    const std::shared_ptr<Engine::AudioClip> loop = Tone("Loop", 2.0, 220.0);
    Engine::AudioSource& loop_a = Source("Loop A", loop);
    Engine::AudioSource& loop_b = Source("Loop B", loop);
    loop_a.SetLoop(true);
    loop_b.SetLoop(true);
    loop_a.PlayScheduled(Engine::AudioSettings::DspTime());
    loop_b.PlayScheduled(Engine::AudioSettings::DspTime() + 1.0);
    Engine::AudioSource& pause_loop = Source("PauseLoop Loop", Tone("Pausing", 0.5, 330.0));
    pause_loop.SetLoop(true);
    pause_loop.Play();
    std::vector<Engine::AudioSource*> one_shots{&Source("UiSelect", Tone("Select", 0.15, 880.0)),
                                                &Source("DifficultySwitch", Tone("Switch", 0.25, 660.0)),
                                                &Source("PauseEnter", Tone("Pause", 0.4, 440.0))};
    Engine::AudioSource& preview = Source("Preview", Tone("Preview", 30.0, 523.0));
    preview.Play();

    std::vector<float> out(kBlock * 2);
    std::uint64_t allocations = 0;
    std::int64_t blocks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (Engine::AudioSource* one_shot : one_shots)
            if (!one_shot->IsPlaying())
                one_shot->Play();
        state.ResumeTiming();
        Bench::AllocationScope scope;
        TervoxOffline_Render(out.data(), kBlock);
        allocations += scope.Count();
        benchmark::DoNotOptimize(out.data());
        ++blocks;
    }
    constexpr double kBlockSeconds = static_cast<double>(kBlock) / kRate;
    // Mixing time over the audio time mixed, in percent: 100 would use the whole block.
    state.counters["percent_of_block"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kBlockSeconds / 100.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocations_per_block"] = static_cast<double>(allocations) / static_cast<double>(blocks);
    app.reset();
    Tervox_Destroy();
    TervoxOffline_Use(0);
}
BENCHMARK(MenuAudioBlock)->Unit(benchmark::kMicrosecond);

}  // namespace
