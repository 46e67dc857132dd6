/*
 * Checks the grade first, then the note kind, so only a hit tap is weighed by its offset.
 */
#include "gameplay/score/AccuracyWeights.h"

#include <algorithm>
#include <cstdlib>

namespace Lumivane::Gameplay::Score {

double AccuracyWeights::Weight(Judgement::JudgeTypes grade, int offset_ms, JudgementNoteType kind) {
    using Judgement::JudgeTypes;
    if (grade == JudgeTypes::Error || grade == JudgeTypes::UnJudged) {
        return 0.0;
    }
    if (kind != JudgementNoteType::Tap) {
        return 1.0;
    }
    // In 64 bits, so the smallest int has an absolute value.
    const double magnitude = static_cast<double>(std::llabs(static_cast<long long>(offset_ms)));
    // Early and late count alike: -85 ms gives p = 0.5 and a weight of 1 - 0.25 * 2 = 0.5.
    const double p = std::clamp((magnitude - 45.0) / 80.0, 0.0, 1.0);
    return 1.0 - p * p * (3.0 - 2.0 * p);
}

}  // namespace Lumivane::Gameplay::Score
