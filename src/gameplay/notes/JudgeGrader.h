#pragma once

// Turns a judgement offset (judged minus note time, ms, negative when early) into a grade: the
// symmetric windows of taps and the early-forgiving windows of catches. Every int input gives a
// grade. Pure; any thread.

#include "gameplay/notes/JudgeTypes.h"

namespace Lumivane::Gameplay::Judgement {

class JudgeGrader {
  public:
    // Lane taps and track taps; more than 150 ms early is not judged yet.
    static JudgeTypes Grade(int delta_ms);
    // Catches: up to 125 ms early is still Precise.
    static JudgeTypes GradeLenient(int delta_ms);
    // Error and UnJudged break the combo and suppress hit effects.
    static bool IsMiss(JudgeTypes grade) {
        return grade == JudgeTypes::Error || grade == JudgeTypes::UnJudged;
    }
};

}  // namespace Lumivane::Gameplay::Judgement
