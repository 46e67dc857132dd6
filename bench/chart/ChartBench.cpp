// Reading a generated chart of 100,000 notes, in MB/s, beside parsing the same content written as
// JSON with nlohmann-json; and one frame's judging and display passes over that chart, with the heap
// allocations they make (none in steady state).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "gameplay/chart/ChartReader.h"
#include "gameplay/chart/ChartWriter.h"
#include "gameplay/chart/GroupRuntime.h"
#include "support/CountingAllocator.h"

namespace {

using Lumivane::Gameplay::Chart::Chart;
using Lumivane::Gameplay::Chart::ChartReader;
using Lumivane::Gameplay::Chart::ChartWriter;
using Lumivane::Gameplay::Chart::GroupRuntime;
namespace Notes = Lumivane::Gameplay::Notes;

// The generator tests this bound only between statements, and one track adds four notes. Here it
// lands exactly: a cycle of four statements adds 7 notes, 14,285 cycles make 99,995, then a tap
// and a track bring 100,000.
constexpr int kNotes = 100000;

// A dense chart: every 25 ms a statement, cycling through a lane tap, a short track holding a tap,
// a catch and a two-segment slide, and two hook segments.
std::string ChartText() {
    std::string text = "OFFSET(-40);BPM(0,180);BEAT(0,4);SV(0,1);SV(60000,1.25);\n";
    int notes = 0;
    // Step n stands at 1000 + 25n ms. The last one is step 57,141, a track at 1,429,525 ms.
    for (int t = 1000, step = 0; notes < kNotes; t += 25, ++step) {
        switch (step % 4) {
            case 0:
                // Seven notes a cycle move the lane on by 7 % 4 = 3, so the taps take lanes 0, 3,
                // 2, 1 and over again.
                text += "TAP(" + std::to_string(t) + "," + std::to_string(notes % 4) + ");\n";
                ++notes;
                break;
            case 1:
                // Everything inside lies within the track's 400 ms. The first track runs from 1025
                // to 1425, with its tap at 1125, its catch at 1225 and a slide from 1275 over 1350
                // to 1425. A new track starts every 100 ms, so about four overlap.
                text += "TRACK(" + std::to_string(t) + "," + std::to_string(t + 400) +
                        ",124,215,243,255,-1.5,0.75,12.5,3.25){\n  TAP(" + std::to_string(t + 100) +
                        ",0.25,0.5);\n  CATCH(" + std::to_string(t + 200) + ",-0.125,0.4);\n  SLIDE(" +
                        std::to_string(t + 250) + ",0,0.5)[(" + std::to_string(t + 325) + ",0.3,b,0.5,s),(" +
                        std::to_string(t + 400) + ",-0.3,i,0.75,o)];\n};\n";
                notes += 4;
                break;
            // Steps 2 and 3 of the cycle both land here, giving two hooks 25 ms apart, each
            // counted as one note.
            default:
                text += "HOOK(" + std::to_string(t) + ",1),(" + std::to_string(t + 300) + ",2);\n";
                ++notes;
                break;
        }
    }
    return text;
}

// The same content as JSON: one array of arguments per statement, nested for blocks and node lists.
std::string JsonText(const Chart& chart) {
    using nlohmann::json;
    // Statements come out grouped by kind, not in time order, and only from group 0.
    json statements = json::array();
    const auto& group = *chart.groups[0];
    // The nested braces make an object with one key whose value is an array, such as
    // {"BPM":[0,180]}.
    for (const auto& e : group.bpm_events)
        statements.push_back({{"BPM", {e->Time(), e->Bpm()}}});
    for (const auto& e : group.beat_events)
        statements.push_back({{"BEAT", {e->Time(), e->BeatsPerMeasure()}}});
    for (const auto& e : group.speed_events)
        statements.push_back({{"SV", {e->Time(), e->SpeedFactor()}}});
    for (const auto& n : group.lane_taps)
        statements.push_back({{"TAP", {n->Time(), n->Lane()}}});
    for (const auto& block : group.track_blocks) {
        const Notes::Track& track = *block->track;
        json contents = json::array();
        for (const auto& n : block->track_taps)
            contents.push_back({{"TAP", {n->Time(), n->X(), n->Width()}}});
        for (const auto& n : block->catches)
            contents.push_back({{"CATCH", {n->Time(), n->X(), n->Width()}}});
        for (const auto& slide : block->slide_chains) {
            json nodes = json::array();
            // Node 0 is the slide's head and goes into the SLIDE arguments below, so the node list
            // starts at 1.
            for (std::size_t k = 1; k < slide->nodes.size(); ++k) {
                const auto& node = *slide->nodes[k];
                // The two letters are fixed, while the chart text varies them. Each is still one
                // character, so the size of the JSON is unaffected.
                nodes.push_back({node.Time(), node.X(), "b", node.Width(), "s"});
            }
            const auto& first = *slide->nodes[0];
            contents.push_back({{"SLIDE", {first.Time(), first.X(), first.Width()}}, {"nodes", nodes}});
        }
        statements.push_back(
            {{"TRACK",
              {track.Time(), track.EndTime(), track.Color()[0], track.Color()[1], track.Color()[2],
               track.Color()[3], track.PositionX(), track.PositionY(), track.Rotation(), track.Width()}},
             {"block", contents}});
    }
    for (const auto& chain : group.hook_chains) {
        // The first segment's start opens the list and each segment then adds its end, so n
        // segments give n + 1 nodes. The first hook becomes [[1050,1],[1350,2]].
        json nodes = json::array({{chain->segments[0]->Time(), chain->segments[0]->StartLane()}});
        for (const auto& segment : chain->segments)
            nodes.push_back({segment->EndTime(), segment->EndLane()});
        statements.push_back({{"HOOK", nodes}});
    }
    return json{{"OFFSET", chart.offset}, {"statements", statements}}.dump();
}

// The generated text is read and written back once, on the first call, and kept until the program
// ends. Callers fetch it before their timed loops so that this work is not measured.
const std::string& CanonicalText() {
    static const std::string text = [] {
        std::istringstream stream(ChartText());
        return ChartWriter::ToText(*ChartReader(stream).Read());
    }();
    return text;
}

void BM_ChartReaderRead(benchmark::State& state) {
    const std::string& text = CanonicalText();
    for (auto _ : state) {
        // Copying the text into the stream is part of the measured time, as is destroying the
        // chart at the end of each iteration.
        std::istringstream stream(text);
        auto chart = ChartReader(stream).Read();
        benchmark::DoNotOptimize(chart);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ChartReaderRead)->Unit(benchmark::kMillisecond);

void BM_NlohmannJsonParse(benchmark::State& state) {
    std::istringstream stream(CanonicalText());
    const std::string json_text = JsonText(*ChartReader(stream).Read());
    for (auto _ : state) {
        auto document = nlohmann::json::parse(json_text);
        benchmark::DoNotOptimize(document);
    }
    // The rate uses the JSON's own length, so MB/s compares each format over its own bytes; the
    // time per iteration compares the same content.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(json_text.size()));
    state.counters["bytes"] = static_cast<double>(json_text.size());
}
BENCHMARK(BM_NlohmannJsonParse)->Unit(benchmark::kMillisecond);

// Counts the entries and drops them, so the measurement covers the judging pass without any
// judging work behind the queue.
class DiscardingQueue : public Notes::INoteJudgeQueue {
  public:
    void EnqueueLaneTap(const Notes::LaneTapJudgeEntry&) override { ++count; }
    void EnqueueTrackTap(const Notes::TrackTapJudgeEntry&) override { ++count; }
    void EnqueueHook(const Notes::HookJudgeEntry&) override { ++count; }
    void EnqueueCatch(const Notes::CatchJudgeEntry&) override { ++count; }
    void EnqueueSlide(const Notes::SlideJudgeEntry&) override { ++count; }
    std::int64_t count = 0;
};

// Counts display calls and gives every track a view while it runs, so the track pass keeps a shown
// list as it does in play.
class CountingPresenter : public Notes::INotePresenter {
  public:
    void Display(Notes::LaneTapNote&, double, int) override { ++count; }
    void Display(Notes::Track& track, double, int time_ms) override {
        ++count;
        // The end time itself still counts as running. For a track ending at 1425, a call at 1424
        // attaches the view and one at 1440 despawns the track.
        if (time_ms <= track.EndTime()) {
            track.AttachView(*this);
        } else {
            track.Despawn();
        }
    }
    void Display(Notes::TrackTapNote&, double, int) override { ++count; }
    void Display(Notes::HookNote&, double, int) override { ++count; }
    void Display(Notes::CatchNote&, double, int) override { ++count; }
    void Display(Notes::SlideNote&, double, int) override { ++count; }
    void Release(Notes::VisualObject&) override {}
    std::int64_t count = 0;
};

struct BuiltChart {
    BuiltChart() : runtime(0) {
        std::istringstream stream(CanonicalText());
        chart = ChartReader(stream).Read();
        runtime.Build(*chart->groups[0]);
        runtime.RestartAt(0);
    }
    // Declared before the runtime, so the chart the runtime was built from is destroyed after it.
    std::unique_ptr<Chart> chart;
    GroupRuntime runtime;
};

// One 60 Hz frame of the judging pass, walking through the whole chart and restarting at its end.
void BM_JudgeAtFrame(benchmark::State& state) {
    BuiltChart built;
    DiscardingQueue queue;
    // The generated chart ends with a track, so its last end time, 1,429,925, plus a second is
    // past every note. This needs at least one track and the last one at the back of the list.
    const int end = built.runtime.Tracks().back()->EndTime() + 1000;
    int t = 0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        Bench::AllocationScope scope;
        built.runtime.JudgeAt(t, &queue);
        // The count is taken before the restart below, so allocations made by RestartAt are left
        // out, just as the paused timer leaves out its time.
        allocations += scope.Count();
        t += 16;
        if (t > end) {
            state.PauseTiming();
            t = 0;
            built.runtime.RestartAt(0);
            state.ResumeTiming();
        }
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    // A total over all iterations, not a figure per frame, so it grows with the length of the run.
    state.counters["registered"] = static_cast<double>(queue.count);
}
BENCHMARK(BM_JudgeAtFrame)->Unit(benchmark::kMicrosecond);

// One frame of the display pass: every lane tap, hook and slide is visited, tracks only when near.
void BM_DisplayAtFrame(benchmark::State& state) {
    BuiltChart built;
    CountingPresenter presenter;
    const int end = built.runtime.Tracks().back()->EndTime() + 1000;
    int t = 0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        Bench::AllocationScope scope;
        built.runtime.DisplayAt(t, &presenter);
        allocations += scope.Count();
        // The wrap to 0 happens inside the timed loop and without RestartAt, unlike in the judging
        // benchmark. The first time past the end is still displayed before it.
        t = t > end ? 0 : t + 16;
    }
    // There is no warm-up, so whatever the first frames allocate is averaged in with the rest.
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DisplayAtFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
