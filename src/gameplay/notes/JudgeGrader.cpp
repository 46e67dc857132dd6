/*
 * Compares an offset with the shared window limits, where an offset exactly on a limit still gets
 * the better grade.
 */
#include "gameplay/notes/JudgeGrader.h"

#include "gameplay/notes/JudgeWindows.h"

namespace Lumivane::Gameplay::Judgement {

// Offsets of -150 and 150 both give Error, as does anything later, while -151 is UnJudged.
JudgeTypes JudgeGrader::Grade(int delta_ms) {
    // Checked first, so the smallest int (whose absolute value does not fit) is never negated.
    if (delta_ms < -JudgeWindows::kMiss) {
        return JudgeTypes::UnJudged;
    }
    const int magnitude = delta_ms < 0 ? -delta_ms : delta_ms;
    if (magnitude <= JudgeWindows::kPrecise) {
        return JudgeTypes::Precise;
    }
    if (magnitude <= JudgeWindows::kErratic) {
        return JudgeTypes::Erratic;
    }
    if (magnitude <= JudgeWindows::kAstray) {
        return JudgeTypes::Astray;
    }
    return JudgeTypes::Error;
}

// Offsets from -125 to 45 are Precise, 46 to 100 Erratic, 101 to 125 Astray and later ones Error;
// -126 is UnJudged. Nothing is negated here, so the smallest int needs no special care.
JudgeTypes JudgeGrader::GradeLenient(int delta_ms) {
    if (delta_ms > JudgeWindows::kAstray) {
        return JudgeTypes::Error;
    }
    if (delta_ms > JudgeWindows::kErratic) {
        return JudgeTypes::Astray;
    }
    if (delta_ms < -JudgeWindows::kAstray) {
        return JudgeTypes::UnJudged;
    }
    if (delta_ms > JudgeWindows::kPrecise) {
        return JudgeTypes::Erratic;
    }
    return JudgeTypes::Precise;
}

}  // namespace Lumivane::Gameplay::Judgement
