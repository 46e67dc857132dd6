#pragma once

// The rating arithmetic: a chart's rating from a score and the chart's difficulty constant, and
// the player rating from the best and the most recent chart ratings. Everything is computed in
// single precision, so the same inputs give the same bits on every machine. Pure functions; any
// thread.

#include <cstdint>
#include <span>
#include <string>

#include "global/rating/RatingTier.h"

namespace Lumivane::GlobalManager {

class PlayerRatingFormula {
  public:
    // Scores run from 0 to 1 000 000. Piecewise linear in the score, continuous at every bound,
    // never negative: 0 below 600000, the constant plus 2.5 from 995000 on.
    static float ChartRating(std::int32_t score, float constant);

    // The sum of the n largest values; 0 for no values or n < 1. Of equal smallest values the
    // first one buffered is the one replaced.
    static float SumTop(std::span<const float> values, int n);

    // 0.8 of the mean of the 20 best plus 0.2 of the mean of the 5 best recent; missing entries
    // count as 0, so a new player's rating starts small.
    static float PlayerRating(std::span<const float> best_ratings, std::span<const float> recent_ratings);

    // Not-a-number is Blue.
    static RatingTier Tier(float rating);

    // Floored to two decimals; negative ratings become 0.
    static float FloorTo2(float rating);

    // FloorTo2 of the rating as invariant text with two decimals: "12.34", "0.00".
    static std::string Format(float rating);
};

}  // namespace Lumivane::GlobalManager
