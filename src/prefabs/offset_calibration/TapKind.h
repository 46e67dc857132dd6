#pragma once

// How one calibration tap was counted against the click track. Plain enumeration, any thread.

namespace Lumivane::Prefabs::Settings {

enum class TapKind {
    // No click near.
    Ignored = 0,
    // Near a click that is not accented.
    Preparation = 1,
    // The first tap near an accented click.
    Measured = 2,
    // A further tap near an accented click already tapped.
    Repeated = 3,
};

const char* ToString(TapKind kind);

}  // namespace Lumivane::Prefabs::Settings
