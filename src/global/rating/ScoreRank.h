#pragma once

// The rank letter of a play's score, lowest to highest. A plain enum; any thread.

namespace Lumivane::GlobalManager {

enum class ScoreRank {
    None = 0,
    D = 1,
    C = 2,
    B = 3,
    BPlus = 4,
    A = 5,
    APlus = 6,
    S = 7,
    SPlus = 8,
    Aleph = 9,
    AlephPlus = 10,
};

}  // namespace Lumivane::GlobalManager
