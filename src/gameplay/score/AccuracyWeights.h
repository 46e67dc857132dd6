#pragma once

// How much one judgement adds to the accuracy sum: a hit tap from 1 at 45 ms off down a smooth step
// to 0 at 125 ms; every other hit kind a full 1; a miss 0. Pure; any thread.

#include "gameplay/notes/JudgeTypes.h"
#include "gameplay/services/JudgementNoteType.h"

namespace Lumivane::Gameplay::Score {

class AccuracyWeights {
  public:
    static double Weight(Judgement::JudgeTypes grade, int offset_ms, JudgementNoteType kind);
};

}  // namespace Lumivane::Gameplay::Score
