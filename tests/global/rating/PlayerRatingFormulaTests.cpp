#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/base/Exceptions.h"
#include "global/rating/DifficultyTextEffects.h"
#include "global/rating/PlayerRatingFormula.h"
#include "global/rating/ScoreRanks.h"

namespace Lumivane::GlobalManager {
namespace {

// The chart rating at the segment bounds and inside them, for a constant of 10 and one below 4.
TEST(PlayerRatingFormulaTest, ChartRatingTable) {
    struct Case {
        int score;
        float constant;
        float expected;
    };
    const Case cases[] = {
        {0, 10.0f, 0.0f},       {599999, 10.0f, 0.0f},   {600000, 10.0f, 0.0f},  {700000, 10.0f, 3.0f},
        {800000, 10.0f, 6.0f},  {850000, 10.0f, 7.0f},   {900000, 10.0f, 8.0f},  {940000, 10.0f, 9.0f},
        {950000, 10.0f, 9.4f},  {965000, 10.0f, 10.0f},  {980000, 10.0f, 11.0f}, {985000, 10.0f, 11.5f},
        {990000, 10.0f, 12.0f}, {992500, 10.0f, 12.25f}, {995000, 10.0f, 12.5f}, {1000000, 10.0f, 12.5f},
        {700000, 3.0f, 0.0f},   {850000, 3.0f, 0.0f},    {900000, 3.0f, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(PlayerRatingFormula::ChartRating(c.score, c.constant), c.expected, 1e-5f) << c.score;
}

// Approaching every bound from below gives the value at the bound: no jumps.
TEST(PlayerRatingFormulaTest, ChartRatingIsContinuousAtEveryBound) {
    for (int bound : {600000, 800000, 900000, 940000, 965000, 980000, 990000, 995000}) {
        const float below = PlayerRatingFormula::ChartRating(bound - 1, 11.0f);
        const float at = PlayerRatingFormula::ChartRating(bound, 11.0f);
        EXPECT_LT(at - below, 1e-3f) << bound;
        EXPECT_LE(below, at) << bound;
    }
}

// SumTop keeps the n largest; ties keep the first buffered slot; nothing sums to 0.
TEST(PlayerRatingFormulaTest, SumTop) {
    const std::vector<float> values = {5, 1, 5, 3};
    EXPECT_EQ(PlayerRatingFormula::SumTop(values, 2), 10.0f);
    EXPECT_EQ(PlayerRatingFormula::SumTop(values, 10), 14.0f);
    EXPECT_EQ(PlayerRatingFormula::SumTop(values, 0), 0.0f);
    EXPECT_EQ(PlayerRatingFormula::SumTop({}, 3), 0.0f);
    // With two equal smallest values only one is replaced.
    EXPECT_EQ(PlayerRatingFormula::SumTop(std::vector<float>{2, 2, 9}, 2), 11.0f);
}

// The player rating weighs the mean of 20 best and 5 recent ratings, dividing by the full counts.
TEST(PlayerRatingFormulaTest, PlayerRating) {
    const std::vector<float> one = {12.0f};
    EXPECT_NEAR(PlayerRatingFormula::PlayerRating(one, one), 0.96f, 1e-6f);
    const std::vector<float> twenty_five(25, 10.0f);
    EXPECT_NEAR(PlayerRatingFormula::PlayerRating(twenty_five, twenty_five), 10.0f, 1e-5f);
    EXPECT_EQ(PlayerRatingFormula::PlayerRating({}, {}), 0.0f);
}

// Tier bounds, including not-a-number.
TEST(PlayerRatingFormulaTest, TierBounds) {
    struct Case {
        float rating;
        RatingTier tier;
    };
    const Case cases[] = {
        {-1.0f, RatingTier::Blue},
        {11.99f, RatingTier::Blue},
        {12.0f, RatingTier::Green},
        {13.99f, RatingTier::Green},
        {14.0f, RatingTier::YellowGreen},
        {16.0f, RatingTier::Yellow},
        {17.99f, RatingTier::Yellow},
        {18.0f, RatingTier::Gold},
        {19.99f, RatingTier::Gold},
        {20.0f, RatingTier::GoldGlow},
        {std::numeric_limits<float>::quiet_NaN(), RatingTier::Blue},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlayerRatingFormula::Tier(c.rating), c.tier) << c.rating;
}

// FloorTo2 multiplies in single precision, where 0.29f * 100 rounds to exactly 29; in double it
// would be 28.99999... and lose a hundredth.
TEST(PlayerRatingFormulaTest, FloorTo2InSinglePrecision) {
    struct Case {
        float rating;
        float expected;
    };
    const Case cases[] = {{-1.0f, 0.0f},  {0.0f, 0.0f},   {12.349f, 12.34f}, {12.351f, 12.35f},
                          {0.29f, 0.29f}, {4.35f, 4.35f}, {8.7f, 8.7f},      {16.4f, 16.4f}};
    for (const Case& c : cases)
        EXPECT_EQ(PlayerRatingFormula::FloorTo2(c.rating), c.expected) << c.rating;
    EXPECT_EQ(PlayerRatingFormula::Format(-1.0f), "0.00");
    EXPECT_EQ(PlayerRatingFormula::Format(12.349f), "12.34");
    EXPECT_EQ(PlayerRatingFormula::Format(0.29f), "0.29");
}

// The rank table at its bounds, and the pictures of the ranks.
TEST(ScoreRanksTest, RanksAndSprites) {
    struct Case {
        int score;
        ScoreRank rank;
        const char* sprite;
    };
    const Case cases[] = {
        {0, ScoreRank::None, nullptr},
        {1, ScoreRank::D, "Rank D"},
        {599999, ScoreRank::D, "Rank D"},
        {600000, ScoreRank::C, "Rank C"},
        {700000, ScoreRank::B, "B 1"},
        {799999, ScoreRank::B, "B 1"},
        {800000, ScoreRank::BPlus, "Rank B+"},
        {900000, ScoreRank::A, "Rank A"},
        {940000, ScoreRank::APlus, "Rank A+"},
        {965000, ScoreRank::S, "Rank S"},
        {980000, ScoreRank::SPlus, "Rank S+"},
        {994999, ScoreRank::Aleph, "Rank Aleph"},
        {995000, ScoreRank::AlephPlus, "Rank Aleph+"},
        {-5, ScoreRank::None, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScoreRanks::FromScore(c.score), c.rank) << c.score;
        const auto sprite = ScoreRanks::SpriteLocation(c.rank);
        EXPECT_EQ(sprite.has_value(), c.sprite != nullptr) << c.score;
        if (sprite && c.sprite) {
            EXPECT_EQ(*sprite, c.sprite);
        }
    }
    try {
        ScoreRanks::SpriteLocation(static_cast<ScoreRank>(11));
        ADD_FAILURE() << "no exception";
    } catch (const Engine::ArgumentOutOfRangeException& error) {
        EXPECT_EQ(error.ParamName(), "rank");
        EXPECT_NE(error.Message().find("11"), std::string::npos);
    }
}

// Each difficulty glows in its colour with the shared glow shape; Null and unknown values glow not.
TEST(DifficultyTextEffectsTest, GlowPresets) {
    using Utilities::Json::Entity::LevelMetadata::LevelDifficulty;
    const Fonts::TextEffect reality = DifficultyTextEffects::ForDifficulty(LevelDifficulty::Reality);
    EXPECT_EQ(reality, Fonts::TextEffect::Glow(Engine::Color(216 / 255.0f, 182 / 255.0f, 0.0f, 1.0f), 1.0f,
                                               0.25f, 0.7f, 0.02f));
    EXPECT_EQ(reality.glowOffset, 0.02f);
    EXPECT_EQ(reality.glowInner, 0.7f);
    EXPECT_TRUE(reality.HasGlow());
    EXPECT_FALSE(reality.HasOutline());
    EXPECT_EQ(DifficultyTextEffects::ForDifficulty(LevelDifficulty::Illusion).glowColor.b, 213 / 255.0f);
    EXPECT_EQ(DifficultyTextEffects::ForDifficulty(LevelDifficulty::Veritas).glowColor.g, 50 / 255.0f);
    EXPECT_EQ(DifficultyTextEffects::ForDifficulty(LevelDifficulty::Insane).glowColor.r, 138 / 255.0f);
    EXPECT_TRUE(DifficultyTextEffects::ForDifficulty(LevelDifficulty::Null).IsNone());
    EXPECT_TRUE(DifficultyTextEffects::ForDifficulty(static_cast<LevelDifficulty>(9)).IsNone());
    EXPECT_NE(std::hash<Fonts::TextEffect>{}(reality),
              std::hash<Fonts::TextEffect>{}(Fonts::TextEffect::None()));
}

}  // namespace
}  // namespace Lumivane::GlobalManager
