/*
 * Turns a list of judgement records into a mesh of diamonds inside the graphic's rectangle.
 * SetData stores the records with the two ranges and marks the vertices dirty. OnPopulateMesh
 * builds the mesh from that stored state, picking records through SampleIndex and colours through
 * ColorFor, and leaves the geometry of each point to AddPoint.
 */
#include "scenes/result_scene/JudgementVisualizationGraphic.h"

#include <algorithm>
#include <array>

#include "engine/ui/VertexHelper.h"

namespace Lumivane::Scenes::GameFlow {

void JudgementVisualizationGraphic::SetData(std::vector<JudgementRecord> judgements,
                                            std::int32_t timeline_length_ms,
                                            std::int32_t offset_range_ms) {
    judgements_ = std::move(judgements);
    // The floor of 1 keeps zero and negative lengths out of the divisions in OnPopulateMesh.
    timeline_length_ = timeline_length_ms < 2 ? 1 : timeline_length_ms;
    offset_range_ = offset_range_ms < 2 ? 1 : offset_range_ms;
    SetVerticesDirty();
}

std::size_t JudgementVisualizationGraphic::SampleIndex(std::size_t j, std::size_t n, std::size_t count) {
    // With n below 2 the denominator n - 1 would be zero or wrap around, so this return also
    // guards the division.
    if (count <= kMaxPoints || n < 2)
        return j;
    const auto numerator = static_cast<std::uint64_t>(count - 1) * j;
    const auto denominator = static_cast<std::uint64_t>(n - 1);
    std::uint64_t index = numerator / denominator;
    const std::uint64_t twice_rest = 2 * (numerator % denominator);
    // With count 5000, n 4096 and j 3, 14997 / 4095 is 3 with rest 2712; twice the rest exceeds
    // 4095, so record 4 is drawn.
    if (twice_rest > denominator || (twice_rest == denominator && index % 2 == 1))
        ++index;
    return static_cast<std::size_t>(index);
}

Engine::Color JudgementVisualizationGraphic::ColorFor(Gameplay::Score::JudgementNoteType kind) const {
    switch (kind) {
        case Gameplay::Score::JudgementNoteType::Slide:
            return slideColor;
        case Gameplay::Score::JudgementNoteType::Catch:
            return catchColor;
        case Gameplay::Score::JudgementNoteType::Hook:
            return hookColor;
        default:
            return tapColor;
    }
}

void JudgementVisualizationGraphic::OnPopulateMesh(Engine::VertexHelper& mesh, const Engine::Rect& rect) {
    // Clearing comes before the empty check, so an empty list removes the points of an earlier
    // one.
    mesh.Clear();
    if (judgements_.empty())
        return;
    const float half = pointSize / 2.0f;
    const float w = rect.width;
    const float h = rect.height;
    const Engine::Color own = VertexColor();
    const std::size_t count = judgements_.size();
    const std::size_t n = std::min(count, kMaxPoints);
    for (std::size_t j = 0; j < n; ++j) {
        const JudgementRecord& record = judgements_[SampleIndex(j, n, count)];
        const float c = std::clamp(
            static_cast<float>(record.note_time_ms) / static_cast<float>(timeline_length_), 0.0f, 1.0f);
        const float d =
            std::clamp(static_cast<float>(record.offset_ms) / static_cast<float>(offset_range_), -1.0f, 1.0f);
        // The centres keep half a point away from the edges so that clamped points still fit
        // inside. With rect.x 0, width 900, pointSize 4 and c 0.75, x is 450 + 448 * 0.5 = 674. A
        // rectangle narrower than a point puts them on its middle.
        const Engine::Vector2 centre{rect.x + w / 2.0f + std::max(0.0f, w / 2.0f - half) * (2.0f * c - 1.0f),
                                     rect.y + h / 2.0f - std::max(0.0f, h / 2.0f - half) * d};
        const Engine::Color kind = ColorFor(record.kind);
        // Multiplying by the graphic's own colour lets it tint or fade the whole plot.
        const Engine::Color color{kind.r * own.r, kind.g * own.g, kind.b * own.b, kind.a * own.a};
        AddPoint(mesh, centre, half, Engine::Color32::FromColor(color));
    }
}

void JudgementVisualizationGraphic::AddPoint(Engine::VertexHelper& mesh,
                                             Engine::Vector2 centre,
                                             float half,
                                             Engine::Color32 color) {
    // Must be read before the corners are added, because the triangle indices count from the
    // vertices already in the mesh.
    const std::uint32_t first = mesh.VertexCount();
    const std::array<Engine::Vector2, 4> corners = {
        Engine::Vector2{centre.x + half, centre.y}, Engine::Vector2{centre.x, centre.y + half},
        Engine::Vector2{centre.x - half, centre.y}, Engine::Vector2{centre.x, centre.y - half}};
    for (const Engine::Vector2 corner : corners)
        mesh.AddVert({Engine::Vector3{corner.x, corner.y, 0.0f}, color, Engine::Vector2{0.0f, 0.0f}});
    mesh.AddTriangle(first, first + 1, first + 2);
    mesh.AddTriangle(first, first + 2, first + 3);
}

}  // namespace Lumivane::Scenes::GameFlow
