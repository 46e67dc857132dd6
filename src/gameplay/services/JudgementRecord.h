#pragma once

// One judgement of a play as the score service keeps it and the result screen plots it. Plain value;
// any thread.

#include "gameplay/notes/JudgeTypes.h"
#include "gameplay/services/JudgementNoteType.h"

namespace Lumivane::Gameplay::Score {

struct JudgementRecord {
    int note_time_ms;
    // Judged time minus note time; negative when early.
    int offset_ms;
    Judgement::JudgeTypes grade;
    JudgementNoteType kind;

    friend bool operator==(const JudgementRecord&, const JudgementRecord&) = default;
};

}  // namespace Lumivane::Gameplay::Score
