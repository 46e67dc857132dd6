// Mixer cost of one 256-frame block at 48 kHz with 64 voices playing (32 on each mixer) and every
// filter stage of both mixers active, reported as a share of the block's duration, with the heap
// allocations a block makes.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "support/CountingAllocator.h"
#include "tervox/TervoxCore.h"

namespace {

constexpr int kRate = 48000;
constexpr int kBlock = 256;
constexpr int kVoices = 64;

void MixOneBlock(benchmark::State& state) {
    TervoxOffline_Use(1);
    Tervox_Create(kRate);
    std::vector<float> tone(static_cast<std::size_t>(kRate) * 20 * 2);
    for (std::size_t i = 0; i < tone.size() / 2; ++i) {
        tone[i * 2] = tone[i * 2 + 1] = static_cast<float>(0.01 * std::sin(2 * M_PI * 440.0 * i / kRate));
    }
    const TervoxAudio audio =
        Tervox_CreateAudioWithData(tone.data(), static_cast<int32_t>(tone.size() / 2), kRate);
    for (uint16_t mixer = 0; mixer < 2; ++mixer) {
        Tervox_SetParamEQ(mixer, 1200, 1.5f, 6, 0.8f);
        Tervox_SetHighpass(mixer, 120, 0.7f, 0.9f);
        Tervox_SetLowpass(mixer, 5000, 0.7f, 0.9f);
    }
    for (int voice = 0; voice < kVoices; ++voice) {
        Tervox_Play(audio, 1.0f, static_cast<uint16_t>(voice % 2), TERVOX_CHANNEL_AUTO);
    }
    std::vector<float> out(kBlock * 2);
    TervoxOffline_Render(out.data(), kBlock);
    std::uint64_t allocations = 0;
    std::int64_t blocks = 0;
    for (auto _ : state) {
        // The low-passes keep gliding between two cutoffs, so coefficients are recomputed as in play.
        if (blocks % 16 == 0) {
            state.PauseTiming();
            const float cutoff = blocks % 32 == 0 ? 5000.0f : 3000.0f;
            Tervox_SetLowpass(0, cutoff, 0.7f, 0.9f);
            Tervox_SetLowpass(1, cutoff, 0.7f, 0.9f);
            state.ResumeTiming();
        }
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
    Tervox_Destroy();
}
BENCHMARK(MixOneBlock)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
