/*
 * Finds a score's rank by scanning descending bounds, and a rank's picture by using the enum value
 * as an index. Both tables depend on ScoreRank, so a new or renumbered rank has to be carried into
 * them.
 */
#include "global/rating/ScoreRanks.h"

#include <array>
#include <string>

#include "engine/base/Exceptions.h"

namespace Lumivane::GlobalManager {
namespace {

// The lowest score is inclusive: 980000 is SPlus and 979999 is S.
struct RankBound {
    std::int32_t lowest_score;
    ScoreRank rank;
};

// Highest first, so the first bound the score reaches gives its rank.
constexpr std::array<RankBound, 10> kBounds = {{
    {995000, ScoreRank::AlephPlus},
    {990000, ScoreRank::Aleph},
    {980000, ScoreRank::SPlus},
    {965000, ScoreRank::S},
    {940000, ScoreRank::APlus},
    {900000, ScoreRank::A},
    {800000, ScoreRank::BPlus},
    {700000, ScoreRank::B},
    {600000, ScoreRank::C},
    {1, ScoreRank::D},
}};

// Indexed by the rank's value. B's picture has its own name in the package.
constexpr std::array<std::string_view, 11> kSpriteLocations = {
    "",        "Rank D", "Rank C",  "B 1",        "Rank B+",     "Rank A",
    "Rank A+", "Rank S", "Rank S+", "Rank Aleph", "Rank Aleph+",
};

}  // namespace

ScoreRank ScoreRanks::FromScore(std::int32_t score) {
    for (const RankBound& bound : kBounds) {
        if (score >= bound.lowest_score)
            return bound.rank;
    }
    // Zero and negative scores end here, since the last bound starts at 1.
    return ScoreRank::None;
}

std::optional<std::string_view> ScoreRanks::SpriteLocation(ScoreRank rank) {
    const int value = static_cast<int>(rank);
    // Compared as a number, so a value cast from outside the enum throws instead of reading past
    // the table.
    if (value < 0 || value >= static_cast<int>(kSpriteLocations.size())) {
        throw Engine::ArgumentOutOfRangeException(
            "rank", "Specified argument was out of the range of valid values. Actual value was " +
                        std::to_string(value) + ".");
    }
    // None occupies slot 0 only to keep the other ranks at their own index; callers get no
    // location for it.
    if (rank == ScoreRank::None)
        return std::nullopt;
    return kSpriteLocations[static_cast<std::size_t>(value)];
}

}  // namespace Lumivane::GlobalManager
