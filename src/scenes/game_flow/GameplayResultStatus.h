#pragma once

// The kind of clear a play ended with, stored with the play record and shown on the result screen.
// Plain value; any thread.

#include <string_view>

namespace Lumivane::Scenes::GameFlow {

enum class GameplayResultStatus : int {
    Failed = 0,
    Clear = 1,
    FullCombo = 2,
    AllPrecise = 3,
};

// Health at 0 fails the play whatever was hit; otherwise any Error makes it a Clear, any Erratic or
// Astray a FullCombo, and only Precise judgements (or none at all) an AllPrecise.
GameplayResultStatus StatusOf(bool failed, int error_count, int erratic_count, int astray_count);

std::string_view ToString(GameplayResultStatus status);

}  // namespace Lumivane::Scenes::GameFlow
