/*
 * Ranks a play by testing its outcomes from worst to best, and gives each kind a fixed name.
 */
#include "scenes/game_flow/GameplayResultStatus.h"

namespace Lumivane::Scenes::GameFlow {

GameplayResultStatus StatusOf(bool failed, int error_count, int erratic_count, int astray_count) {
    if (failed) {
        return GameplayResultStatus::Failed;
    }
    if (error_count > 0) {
        return GameplayResultStatus::Clear;
    }
    // Two erratic and no errors give FullCombo; one added error would already have returned Clear
    // above.
    if (erratic_count > 0 || astray_count > 0) {
        return GameplayResultStatus::FullCombo;
    }
    return GameplayResultStatus::AllPrecise;
}

std::string_view ToString(GameplayResultStatus status) {
    switch (status) {
        case GameplayResultStatus::Failed:
            return "Failed";
        case GameplayResultStatus::Clear:
            return "Clear";
        case GameplayResultStatus::FullCombo:
            return "FullCombo";
        case GameplayResultStatus::AllPrecise:
            return "AllPrecise";
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return "Failed";
}

}  // namespace Lumivane::Scenes::GameFlow
