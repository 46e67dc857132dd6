/*
 * Brings the values of a play into range once, at construction, so that readers of the const
 * members need no checks of their own. WithRatingChange goes through the same constructor, where
 * values already in range come out unchanged.
 */
#include "scenes/game_flow/GameplayResult.h"

#include <algorithm>

namespace Lumivane::Scenes::GameFlow {
namespace {

float Unit(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

// Neighbouring parameters share a type, so swapped arguments still compile; keep to the declared
// order. Score and counts are stored as given, while a timeline of -5 becomes 0 and an offset
// range of 0 becomes 1.
GameplayResult::GameplayResult(std::int32_t score,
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
                               float rating_change)
    : Score(score),
      Accuracy(Unit(accuracy)),
      MaxCombo(max_combo),
      PreciseCount(precise_count),
      ErraticCount(erratic_count),
      AstrayCount(astray_count),
      ErrorCount(error_count),
      Judgements(std::move(judgements)),
      TimelineLength(std::max(0, timeline_length_ms)),
      OffsetRange(std::max(1, offset_range_ms)),
      PreviousBest(previous_best),
      PreviousBestAccuracy(Unit(previous_best_accuracy)),
      Failed(failed),
      RatingChange(rating_change) {}

// The members are const, so a rating change learned later needs a new object. The judgements are
// copied in full, and holders of the old result see no change.
std::shared_ptr<const GameplayResult> GameplayResult::WithRatingChange(float rating_change) const {
    return std::make_shared<const GameplayResult>(
        Score, Accuracy, MaxCombo, PreciseCount, ErraticCount, AstrayCount, ErrorCount, Judgements,
        TimelineLength, OffsetRange, PreviousBest, PreviousBestAccuracy, Failed, rating_change);
}

}  // namespace Lumivane::Scenes::GameFlow
