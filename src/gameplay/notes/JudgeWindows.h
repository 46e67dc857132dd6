#pragma once

// The timing windows of the grades, in integer milliseconds of judgement offset. Constants; any
// thread.

namespace Lumivane::Gameplay::Judgement {

struct JudgeWindows {
    static constexpr int kPrecise = 45;
    static constexpr int kErratic = 100;
    static constexpr int kAstray = 125;
    static constexpr int kMiss = 150;
};

}  // namespace Lumivane::Gameplay::Judgement
