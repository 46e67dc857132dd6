// One gameplay frame in automatic mode (the chart's display pass, its judging pass and the
// judgement tick with every report it makes) over a generated chart of 10,000 notes, hundreds of
// them on screen at once, and the heap allocations a frame makes once the play has run through the
// chart once (none).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "app/lumivane-play/HeadlessServiceSet.h"
#include "engine/core/Application.h"
#include "engine/core/NullPlatform.h"
#include "engine/core/SceneRegistry.h"
#include "gameplay/chart/ChartReader.h"
#include "support/CountingAllocator.h"

namespace {

namespace Gameplay = Lumivane::Gameplay;
namespace Notes = Lumivane::Gameplay::Notes;

constexpr int kNotes = 10000;
constexpr int kFrameMs = 16;

// Every 10 ms a statement, cycling through a lane tap, a short track holding a tap, a catch and a
// two-segment slide, and two hooks: eight judgements per 40 ms.
std::string ChartText() {
    std::string text = "OFFSET(0);BPM(0,180);BEAT(0,4);SV(0,1);SV(20000,1.25);\n";
    int notes = 0;
    for (int t = 1000, step = 0; notes < kNotes; t += 10, ++step) {
        const std::string time = std::to_string(t);
        switch (step % 4) {
            case 0:
                text += "TAP(" + time + "," + std::to_string(step / 4 % 4) + ");\n";
                notes += 1;
                break;
            case 1:
                text += "TRACK(" + time + "," + std::to_string(t + 600) +
                        ",124,215,243,255,-1.5,0.75,12.5,3.25){\n  TAP(" + std::to_string(t + 100) +
                        ",0.25,0.5);\n  CATCH(" + std::to_string(t + 200) + ",-0.125,0.4);\n  SLIDE(" +
                        std::to_string(t + 250) + ",0,0.5)[(" + std::to_string(t + 400) + ",0.3,b,0.5,s),(" +
                        std::to_string(t + 550) + ",-0.3,i,0.75,o)];\n};\n";
                notes += 5;
                break;
            default:
                text += "HOOK(" + time + "," + std::to_string(step % 4) + "),(" + std::to_string(t + 300) +
                        "," + std::to_string(3 - step % 4) + ");\n";
                notes += 1;
                break;
        }
    }
    return text;
}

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
        std::istringstream stream(ChartText());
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
