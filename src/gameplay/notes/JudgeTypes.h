#pragma once

// The grade of a judged note, shared by judging, score, combo, particles and results. Plain value;
// any thread.

namespace Lumivane::Gameplay::Judgement {

enum class JudgeTypes : int {
    Precise = 0,
    Erratic = 1,
    Astray = 2,
    Error = 3,
    // Not judged yet, or too early to count.
    UnJudged = 4,
};

}  // namespace Lumivane::Gameplay::Judgement
