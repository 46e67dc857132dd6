#pragma once

// The loaded chart of a play and its group runtimes: the per-frame display and judging passes and
// the restart after a seek. Times are chart milliseconds. Main thread only.

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Event.h"

namespace Lumivane::Gameplay::Chart {
struct Chart;
class GroupRuntime;
}  // namespace Lumivane::Gameplay::Chart

namespace Lumivane::Gameplay {

class IChartService {
  public:
    using ChartModel = Chart::Chart;
    using GroupRuntime = Chart::GroupRuntime;
    using ChartHandler = std::function<void(ChartModel&)>;
    using ClearedHandler = std::function<void()>;

    virtual ~IChartService() = default;

    // The held chart, or null.
    virtual ChartModel* Chart() const = 0;
    virtual bool IsLoaded() const = 0;
    virtual const std::vector<std::unique_ptr<GroupRuntime>>& Groups() const = 0;
    virtual Engine::EventHandlerId AddChartLoaded(ChartHandler handler) = 0;
    virtual void RemoveChartLoaded(Engine::EventHandlerId id) = 0;
    virtual Engine::EventHandlerId AddChartCleared(ClearedHandler handler) = 0;
    virtual void RemoveChartCleared(Engine::EventHandlerId id) = 0;
    // Takes the chart and builds it; a null chart throws ArgumentNullException.
    virtual void Load(std::unique_ptr<ChartModel> chart) = 0;
    virtual void Unload() = 0;
    virtual void Clear() = 0;
    virtual void Build() = 0;
    // A negative index gives group 0; one past the end throws IndexOutOfRangeException.
    virtual GroupRuntime& Group(int index) = 0;
    virtual void DisplayAt(int time_ms) = 0;
    virtual void JudgeAt(int time_ms) = 0;
    virtual void Resync() = 0;
    virtual void RestartAt(int time_ms) = 0;
};

}  // namespace Lumivane::Gameplay
