// The touch judge's share of a gameplay frame (the judgement tick in touch mode: draining the
// collector, the hold, tap and catch passes and every report) with ten fingers down on a generated
// chart of 10,000 notes, one finger lifting and landing again each frame, and the heap allocations
// a tick makes once half the chart has been played (none).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <sstream>
#include <vector>

#include "GeneratedChart.h"
#include "app/lumivane-play/TouchScript.h"
#include "engine/core/Application.h"
#include "engine/core/NullPlatform.h"
#include "engine/core/SceneRegistry.h"
#include "gameplay/chart/ChartReader.h"
#include "gameplay/headless/HeadlessServiceSet.h"
#include "gameplay/judgement/TouchCamera.h"
#include "gameplay/runtime/LaneGeometry.h"
#include "support/CountingAllocator.h"

namespace {

namespace Gameplay = Lumivane::Gameplay;
using Lumivane::App::TouchEvent;

constexpr int kFrameMs = 16;
constexpr int kFingers = 10;
constexpr Engine::Vector2 kScreen{2400.0f, 1080.0f};

// Four fingers on the lanes' centres, six across the tracks' area above them.
std::vector<Engine::Vector2> FingerPoints() {
    const auto camera = Gameplay::Judgement::TouchCamera::ForScreen(kScreen);
    std::vector<Engine::Vector2> points;
    for (int lane = 0; lane < Gameplay::Runtime::LaneGeometry::kLaneCount; ++lane) {
        const Engine::Vector3 p =
            camera.WorldToScreenPoint(Gameplay::Runtime::LaneGeometry::LanePosition(lane));
        points.push_back({p.x, p.y});
    }
    for (int i = 0; i < kFingers - 4; ++i) {
        points.push_back({800.0f + 160.0f * static_cast<float>(i), 330.0f});
    }
    return points;
}

std::vector<TouchEvent> Script(int end_ms) {
    const std::vector<Engine::Vector2> points = FingerPoints();
    std::vector<TouchEvent> events;
    for (int finger = 0; finger < kFingers; ++finger) {
        events.push_back({0, finger, TouchEvent::Kind::Down, points[finger].x, points[finger].y});
    }
    for (int t = kFrameMs, frame = 1; t <= end_ms; t += kFrameMs, ++frame) {
        const int finger = frame % kFingers;
        events.push_back({t - 1, finger, TouchEvent::Kind::Up, points[finger].x, points[finger].y});
        events.push_back({t, finger, TouchEvent::Kind::Down, points[finger].x, points[finger].y});
    }
    return events;
}

void BM_TouchJudgingTick(benchmark::State& state) {
    using ServiceSet = Gameplay::Headless::HeadlessServiceSet<>;
    ServiceSet services;
    Engine::SceneRegistry::Register("Bench/Touch.scene",
                                    [&services](Engine::Scene) { services = ServiceSet::Build(); });
    Engine::NullPlatform platform;
    Engine::Application app(platform, Engine::ApplicationOptions{kFrameMs / 1000.0});
    app.Start("Touch");
    {
        std::istringstream stream(Bench::GeneratedChartText());
        services.chart->Load(Gameplay::Chart::ChartReader(stream).Read());
    }
    int end_ms = 0;
    for (const auto* hook : services.chart->Group(0).Hooks()) {
        end_ms = std::max(end_ms, hook->WindowEnd());
    }
    Lumivane::App::TouchScript script(Script(end_ms), kScreen);
    services.judgement->SetScreenSize(kScreen);
    services.judgement->SetMode(Gameplay::Judgement::JudgementInputMode::Touch);

    std::uint64_t allocations = 0;
    // One play frame; the tick alone is timed and its allocations counted.
    auto frame = [&](int t) {
        services.audio->chart_time_ms = t;
        script.DeliverUpTo(t);
        services.chart->DisplayAt(t);
        services.chart->JudgeAt(t);
        Bench::AllocationScope scope;
        const auto start = std::chrono::steady_clock::now();
        services.judgement->Tick(t);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        allocations += scope.Count();
        return elapsed;
    };
    // The first half of the chart grows every queue and list to its size.
    int t = 0;
    for (; t < end_ms / 2; t += kFrameMs) {
        frame(t);
    }
    allocations = 0;
    std::int64_t frames = 0;
    // The iterations fit in the second half of the chart.
    for (auto _ : state) {
        state.SetIterationTime(std::chrono::duration<double>(frame(t)).count());
        ++frames;
        t += kFrameMs;
    }
    state.counters["allocs_per_tick"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["judged"] = services.score->Judged();
    state.counters["fingers"] = kFingers;
    state.counters["last_frame_ms"] = t;
    state.counters["end_ms"] = end_ms;
}
BENCHMARK(BM_TouchJudgingTick)->UseManualTime()->Iterations(1500)->Unit(benchmark::kMicrosecond);

}  // namespace
