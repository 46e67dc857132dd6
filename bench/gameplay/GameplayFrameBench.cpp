// One gameplay frame in automatic mode (the chart's display pass, its judging pass and the
// judgement tick with every report it makes) over a generated chart of 10,000 notes, hundreds of
// them on screen at once, and the heap allocations a frame makes once the play has run through the
// chart once (none). BM_HookChainPlay/N is a whole automatic play of one hook of N nodes: its cost
// should grow with N, not with its square.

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
#include "gameplay/notes/HookNote.h"
#include "gameplay/notes/SlideNode.h"
#include "gameplay/notes/SlideNote.h"
#include "support/CountingAllocator.h"

namespace {

namespace Gameplay = Lumivane::Gameplay;
namespace Notes = Lumivane::Gameplay::Notes;

constexpr int kFrameMs = 16;

// Attaches a view to every note it is asked to place until the note is judged (or the track over),
// as the render service's pools do, and counts the placements.
class CountingRenderService : public Gameplay::Headless::NullRenderService {
  public:
    void Display(Notes::LaneTapNote& note, double, int) override { Place(note, note.IsJudged()); }
    void Display(Notes::Track& track, double, int time_ms) override {
        Place(track, track.EndTime() < time_ms);
    }
    void Display(Notes::TrackTapNote& note, double, int) override { Place(note, note.IsJudged()); }
    void Display(Notes::HookNote& hook, double, int) override { Place(hook, hook.Ending().IsEndingJudged()); }
    void Display(Notes::CatchNote& note, double, int) override { Place(note, note.IsJudged()); }
    void Display(Notes::SlideNote& slide, double, int) override {
        Place(slide, slide.EndNode() != nullptr && slide.EndNode()->IsJudged());
    }

    std::int64_t placed = 0;

  private:
    void Place(Notes::VisualObject& object, bool done) {
        ++placed;
        if (done) {
            object.Despawn();
        } else if (!object.IsVisible()) {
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

// As lumivane-play plays: no views.
void BM_HookChainPlay(benchmark::State& state) {
    using PlayServices = Gameplay::Headless::HeadlessServiceSet<>;
    const int nodes = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        PlayServices services;
        Engine::SceneRegistry::Register("Bench/Gameplay.scene",
                                        [&services](Engine::Scene) { services = PlayServices::Build(); });
        Engine::NullPlatform platform;
        Engine::Application app(platform, Engine::ApplicationOptions{kFrameMs / 1000.0});
        app.Start("Gameplay");
        std::istringstream stream(Bench::GeneratedHookChartText(nodes));
        services.chart->Load(Gameplay::Chart::ChartReader(stream).Read());
        int end_ms = 0;
        for (const auto* hook : services.chart->Group(0).Hooks()) {
            end_ms = std::max(end_ms, hook->WindowEnd());
        }
        state.ResumeTiming();
        for (int t = 0; t <= end_ms; t += kFrameMs) {
            services.Frame(t);
        }
        state.PauseTiming();
        state.counters["all_precise"] = services.score->Score() == 1000000 ? 1 : 0;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HookChainPlay)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000);

}  // namespace

BENCHMARK_MAIN();
