#pragma once

// The rank letter of a score and the location of its picture in the main asset package.
// Pure functions; any thread.

#include <cstdint>
#include <optional>
#include <string_view>

#include "global/rating/ScoreRank.h"

namespace Lumivane::GlobalManager {

class ScoreRanks {
  public:
    // None below 1; D up to 599999; AlephPlus from 995000 on.
    static ScoreRank FromScore(std::int32_t score);

    // None for ScoreRank::None. A value outside the enum throws ArgumentOutOfRangeException
    // ("rank").
    static std::optional<std::string_view> SpriteLocation(ScoreRank rank);
};

}  // namespace Lumivane::GlobalManager
