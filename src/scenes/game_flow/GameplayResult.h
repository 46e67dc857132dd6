#pragma once

// How one play went: score, accuracy, maximum combo, the judgement counts, every judgement in
// judging order (an own copy), the timeline, the best record before the play and whether health
// ran out, and the change of the player's rating that this play's save brought (0 when it was
// not saved or not recomputed). The gameplay scene makes it at the end of a play and the result scene shows
// it. Immutable after construction; any thread.

#include <cstdint>
#include <memory>
#include <vector>

#include "gameplay/services/JudgementRecord.h"
#include "scenes/game_flow/GameplayResultStatus.h"

namespace Lumivane::Scenes::GameFlow {

class GameplayResult {
  public:
    using JudgementRecord = Gameplay::Score::JudgementRecord;

    // Accuracies are clamped to 0..1, the timeline to at least 0 ms and the offset range to at
    // least 1 ms.
    GameplayResult(std::int32_t score,
                   float accuracy,
                   std::int32_t max_combo,
                   std::int32_t precise_count,
                   std::int32_t erratic_count,
                   std::int32_t astray_count,
                   std::int32_t error_count,
                   std::vector<JudgementRecord> judgements,
                   std::int32_t timeline_length_ms,
                   std::int32_t offset_range_ms,
                   std::int32_t previous_best,
                   float previous_best_accuracy,
                   bool failed,
                   float rating_change = 0.0f);

    // A copy of this result carrying the rating change of its save.
    std::shared_ptr<const GameplayResult> WithRatingChange(float rating_change) const;

    std::int32_t NewBest() const { return PreviousBest > Score ? PreviousBest : Score; }
    float NewBestAccuracy() const {
        return PreviousBestAccuracy > Accuracy ? PreviousBestAccuracy : Accuracy;
    }
    std::int32_t Improvement() const { return Score > PreviousBest ? Score - PreviousBest : 0; }
    GameplayResultStatus Status() const { return StatusOf(Failed, ErrorCount, ErraticCount, AstrayCount); }

    const std::int32_t Score;
    const float Accuracy;
    const std::int32_t MaxCombo;
    const std::int32_t PreciseCount;
    const std::int32_t ErraticCount;
    const std::int32_t AstrayCount;
    const std::int32_t ErrorCount;
    const std::vector<JudgementRecord> Judgements;
    const std::int32_t TimelineLength;  // ms
    const std::int32_t OffsetRange;     // ms
    const std::int32_t PreviousBest;
    const float PreviousBestAccuracy;
    const bool Failed;
    const float RatingChange;
};

}  // namespace Lumivane::Scenes::GameFlow
