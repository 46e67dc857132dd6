// The grade windows at and around every boundary, for taps and for catches.

#include <gtest/gtest.h>

#include <limits>

#include "gameplay/notes/JudgeGrader.h"

namespace Lumivane::Gameplay::Judgement {
namespace {

// Tables pair a timing offset in milliseconds with its expected grade, and a loop feeds each table
// to one of JudgeGrader's two grading functions. Neighbouring rows straddle the limits, so a
// window moved by 1 ms fails.
struct GradeCase {
    int delta_ms;
    JudgeTypes grade;
};

TEST(JudgeGraderTest, SymmetricWindowsIncludeTheirBoundaries) {
    // The sides mirror each other up to 125 ms, then differ: early offsets are Error down to -150
    // and UnJudged from -151, while late ones stay Error without limit. The smallest int has no
    // positive counterpart, so taking its absolute value would overflow.
    const GradeCase cases[] = {
        {std::numeric_limits<int>::min(), JudgeTypes::UnJudged},
        {-151, JudgeTypes::UnJudged},
        {-150, JudgeTypes::Error},
        {-126, JudgeTypes::Error},
        {-125, JudgeTypes::Astray},
        {-101, JudgeTypes::Astray},
        {-100, JudgeTypes::Erratic},
        {-46, JudgeTypes::Erratic},
        {-45, JudgeTypes::Precise},
        {0, JudgeTypes::Precise},
        {45, JudgeTypes::Precise},
        {46, JudgeTypes::Erratic},
        {100, JudgeTypes::Erratic},
        {101, JudgeTypes::Astray},
        {125, JudgeTypes::Astray},
        {126, JudgeTypes::Error},
        {151, JudgeTypes::Error},
        {std::numeric_limits<int>::max(), JudgeTypes::Error},
    };
    for (const GradeCase& c : cases) {
        // EXPECT lets later rows run after a mismatch; the streamed delta identifies the failing
        // one.
        EXPECT_EQ(JudgeGrader::Grade(c.delta_ms), c.grade) << "delta " << c.delta_ms;
    }
}

TEST(JudgeGraderTest, LenientWindowsForgiveEarlyContact) {
    // Early contact has no graded steps: -80, Erratic under Grade, is Precise here, and -126 is
    // already UnJudged.
    const GradeCase cases[] = {
        {std::numeric_limits<int>::min(), JudgeTypes::UnJudged},
        {-126, JudgeTypes::UnJudged},
        {-125, JudgeTypes::Precise},
        {-80, JudgeTypes::Precise},
        {45, JudgeTypes::Precise},
        {46, JudgeTypes::Erratic},
        {100, JudgeTypes::Erratic},
        {101, JudgeTypes::Astray},
        {125, JudgeTypes::Astray},
        {126, JudgeTypes::Error},
    };
    for (const GradeCase& c : cases) {
        EXPECT_EQ(JudgeGrader::GradeLenient(c.delta_ms), c.grade) << "delta " << c.delta_ms;
    }
}

TEST(JudgeGraderTest, OnlyErrorAndUnJudgedAreMisses) {
    EXPECT_FALSE(JudgeGrader::IsMiss(JudgeTypes::Precise));
    EXPECT_FALSE(JudgeGrader::IsMiss(JudgeTypes::Erratic));
    EXPECT_FALSE(JudgeGrader::IsMiss(JudgeTypes::Astray));
    EXPECT_TRUE(JudgeGrader::IsMiss(JudgeTypes::Error));
    // IsMiss alone cannot tell an Error from an offset too early to be judged.
    EXPECT_TRUE(JudgeGrader::IsMiss(JudgeTypes::UnJudged));
}

}  // namespace
}  // namespace Lumivane::Gameplay::Judgement
