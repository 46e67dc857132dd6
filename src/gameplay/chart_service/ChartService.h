#pragma once

// The chart service of the gameplay scene: holds the loaded chart, builds one group runtime per
// group, runs the per-frame display and judging passes over them in group order and restarts them
// after a seek. It owns the chart and the runtimes; the runtimes refer into the chart. Times are
// chart milliseconds. Main thread only.

#include <memory>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "gameplay/chart/Chart.h"
#include "gameplay/chart/GroupRuntime.h"
#include "gameplay/services/IChartService.h"

namespace Lumivane::Gameplay {

class ChartService : public Engine::Component, public IChartService {
  public:
    ChartModel* Chart() const override { return chart_.get(); }
    bool IsLoaded() const override { return loaded_; }
    const std::vector<std::unique_ptr<GroupRuntime>>& Groups() const override { return groups_; }
    Engine::EventHandlerId AddChartLoaded(ChartHandler handler) override {
        return chart_loaded_.Add(std::move(handler));
    }
    void RemoveChartLoaded(Engine::EventHandlerId id) override { chart_loaded_.Remove(id); }
    Engine::EventHandlerId AddChartCleared(ClearedHandler handler) override {
        return chart_cleared_.Add(std::move(handler));
    }
    void RemoveChartCleared(Engine::EventHandlerId id) override { chart_cleared_.Remove(id); }
    void Load(std::unique_ptr<ChartModel> chart) override;
    // Lets go of the runtimes and the judgement queues before the chart, which they point into.
    void Unload() override;
    // Empties the runtimes; the chart stays.
    void Clear() override;
    // Rebuilds the runtimes from the held chart and restarts them at the song's chart time. A chart
    // without a group or a first BPM event throws InvalidDataException and leaves it unloaded.
    void Build() override;
    GroupRuntime& Group(int index) override;
    void DisplayAt(int time_ms) override;
    void JudgeAt(int time_ms) override;
    // Restarts at the song's current chart time and moves the camera there.
    void Resync() override;
    // Notes before t count as judged Precise: judgement queues, combo and score start from there.
    void RestartAt(int time_ms) override;
    // The first chart time at which every built note of the chart is judged or past its judgement
    // window (1 without notes): where a play of it is over.
    static int JudgingEnd(const IChartService& chart);

  private:
    // The queues hold entries that point into the chart.
    void ResetJudgementQueues();

    std::vector<std::unique_ptr<GroupRuntime>> groups_;
    bool loaded_ = false;
    std::unique_ptr<ChartModel> chart_;
    Engine::Event<ChartModel&> chart_loaded_;
    Engine::Event<> chart_cleared_;
};

}  // namespace Lumivane::Gameplay
