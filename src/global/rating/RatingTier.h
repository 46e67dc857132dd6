#pragma once

// The colour band of a player rating, lowest to highest. A plain enum; any thread.

namespace Lumivane::GlobalManager {

enum class RatingTier {
    Blue = 0,
    Green = 1,
    YellowGreen = 2,
    Yellow = 3,
    Gold = 4,
    GoldGlow = 5,
};

}  // namespace Lumivane::GlobalManager
