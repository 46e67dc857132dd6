#pragma once

// The result's judgement plot: every judgement of the play as a small diamond, play time from left
// to right and timing offset from the middle line (early above, late below), coloured by note
// kind. Long plays are thinned to an even spread of at most kMaxPoints, the first and the last
// judgement kept. Main thread only.

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "gameplay/services/JudgementRecord.h"

namespace Lumivane::Scenes::GameFlow {

class JudgementVisualizationGraphic final : public Engine::Graphic {
  public:
    using JudgementRecord = Gameplay::Score::JudgementRecord;
    static constexpr std::size_t kMaxPoints = 4096;

    // Each length below 2 ms becomes 1.
    void SetData(std::vector<JudgementRecord> judgements,
                 std::int32_t timeline_length_ms,
                 std::int32_t offset_range_ms);

    // The record drawn as point j of n out of count records: j itself when all fit, else
    // (count - 1) j / (n - 1) rounded half to even, computed in 64 bits.
    static std::size_t SampleIndex(std::size_t j, std::size_t n, std::size_t count);
    Engine::Color ColorFor(Gameplay::Score::JudgementNoteType kind) const;

    float pointSize = 4.0f;
    Engine::Color tapColor{122.0f / 255.0f, 215.0f / 255.0f, 1.0f, 1.0f};
    Engine::Color hookColor{45.0f / 255.0f, 105.0f / 255.0f, 205.0f / 255.0f, 1.0f};
    Engine::Color catchColor{1.0f, 235.0f / 255.0f, 145.0f / 255.0f, 1.0f};
    Engine::Color slideColor{214.0f / 255.0f, 166.0f / 255.0f, 38.0f / 255.0f, 1.0f};

  protected:
    void OnPopulateMesh(Engine::VertexHelper& mesh, const Engine::Rect& rect) override;

  private:
    static void AddPoint(Engine::VertexHelper& mesh,
                         Engine::Vector2 centre,
                         float half,
                         Engine::Color32 color);

    std::vector<JudgementRecord> judgements_;
    std::int32_t timeline_length_ = 1;
    std::int32_t offset_range_ = 1;
};

}  // namespace Lumivane::Scenes::GameFlow
