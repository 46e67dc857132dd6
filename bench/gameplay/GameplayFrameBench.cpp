// One gameplay frame in automatic mode (the chart's display pass, its judging pass and the
// judgement tick with every report it makes) over a generated chart of 10,000 notes, hundreds of
// them on screen at once, and the heap allocations a frame makes once the play has run through the
// chart once (none).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "GeneratedChart.h"
#include "engine/core/Application.h"
#include "engine/core/NullPlatform.h"
#include "engine/core/SceneRegistry.h"
#include "gameplay/chart/ChartReader.h"
#include "gameplay/headless/HeadlessServiceSet.h"
#include "support/CountingAllocator.h"

namespace {

namespace Gameplay = Lumivane::Gameplay;
namespace Notes = Lumivane::Gameplay::Notes;

constexpr int kFrameMs = 16;

// Attaches a view to every note it is asked to place, as the render service's pools do, and counts
// the placements.
class CountingRenderService : public Gameplay::Headless::NullRenderService {
  public:
    void Display(Notes::LaneTapNote& note, double, int) override { Place(note); }
    void Display(Notes::Track& track, double, int) override { Place(track); }
    void Display(Notes::TrackTapNote& note, double, int) override { Place(note); }
    void Display(Notes::HookNote& hook, double, int) override { Place(hook); }
    void Display(Notes::CatchNote& note, double, int) override { Place(note); }
    void Display(Notes::SlideNote& slide, double, int) override { Place(slide); }

    std::int64_t placed = 0;

  private:
    void Place(Notes::VisualObject& object) {
        ++placed;
        if (!object.IsVisible()) {
            object.AttachView(*this);
        }
    }
};

using ServiceSet = Gameplay::Headless::HeadlessServiceSet<CountingRenderService>;

void BM_GameplayFrameAuto(benchmark::State& state) {
    ServiceSet services;
    Engine::SceneRegistry::Register("Bench/Gameplay.scene",
                                    [&services](Engine::Scene) { services = ServiceSet::Build(); });
    Engine::NullPlatform platform;
    Engine::Application app(platform, Engine::ApplicationOptions{kFrameMs / 1000.0});
    app.Start("Gameplay");
    {
        std::istringstream stream(Bench::GeneratedChartText());
        services.chart->Load(Gameplay::Chart::ChartReader(stream).Read());
    }
    const int total = services.score->Total();
    int end_ms = 0;
    for (const auto* hook : services.chart->Group(0).Hooks()) {
        end_ms = std::max(end_ms, hook->WindowEnd());
    }
    for (const auto* slide : services.chart->Group(0).Slides()) {
        end_ms = std::max(end_ms, slide->WindowEnd());
    }
    auto restart = [&] {
        services.audio->chart_time_ms = 0;
        services.chart->Resync();
    };
    // One whole play first, so every queue and list has reached its size.
    for (int t = 0; t <= end_ms; t += kFrameMs) {
        services.Frame(t);
    }
    const bool all_precise = services.score->Score() == 1000000;
    restart();

    int t = 0;
    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    services.render->placed = 0;
    for (auto _ : state) {
        Bench::AllocationScope scope;
        services.Frame(t);
        allocations += scope.Count();
        ++frames;
        t += kFrameMs;
        if (t > end_ms) {
            state.PauseTiming();
            t = 0;
            restart();
            state.ResumeTiming();
        }
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["placed_per_frame"] =
        static_cast<double>(services.render->placed) / static_cast<double>(frames);
    state.counters["notes"] = total;
    state.counters["all_precise"] = all_precise ? 1 : 0;
}
BENCHMARK(BM_GameplayFrameAuto)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
