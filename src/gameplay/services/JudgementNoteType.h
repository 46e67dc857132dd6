#pragma once

// The kind of note a judgement record belongs to. Plain value; any thread.

namespace Lumivane::Gameplay::Score {

enum class JudgementNoteType : int {
    // Lane taps and track taps.
    Tap = 0,
    // Hook endings.
    Hook = 1,
    Catch = 2,
    // Slide nodes.
    Slide = 3,
};

}  // namespace Lumivane::Gameplay::Score
