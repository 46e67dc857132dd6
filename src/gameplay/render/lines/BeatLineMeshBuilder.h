#pragma once

// Bar lines: a floor line across the lanes for the first group and a line across every shown
// track that holds notes, at each bar of the chart, written after each display pass. Bars are
// computed once per chart (none for a chart without notes) with their scroll position per group.
// Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "gameplay/render/lines/LineMeshBuilder.h"
#include "gameplay/services/IBeatLines.h"

namespace Lumivane::Gameplay::Chart {
struct Chart;
class GroupRuntime;
}  // namespace Lumivane::Gameplay::Chart

namespace Lumivane::Gameplay::Render {

class BeatLineMeshBuilder final : public LineMeshBuilder, public IBeatLines {
  public:
    using Groups = IBeatLines::Groups;

    static constexpr float kLineAlpha = 0.4f;

    void BuildBars(const Chart::Chart& chart, const Groups& groups) override;
    void UpdateAt(int time_ms, const Groups& groups) override;
    void Clear() override;
    const std::vector<int>& BarTimes() const { return bars_; }

  protected:
    std::vector<MaterialSpec> CreateMaterials() const override;

  private:
    void WriteFloorLines(const Chart::GroupRuntime& group, int time_ms);
    void WriteTrackLines(const Chart::GroupRuntime& group, std::size_t group_index, int time_ms);
    std::uint8_t GreyFor(const std::array<int, 4>& color, bool flat);

    std::vector<int> bars_;
    std::vector<std::vector<double>> positions_;
    // Grey level by packed track colour and flat flag.
    std::unordered_map<std::uint64_t, std::uint8_t> greys_;
};

}  // namespace Lumivane::Gameplay::Render
