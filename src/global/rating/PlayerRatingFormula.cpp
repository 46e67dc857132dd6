/*
 * Maps scores to chart ratings through a table of linear pieces and folds lists of such ratings
 * into one weighted player rating. ChartRating clamps what the table gives, PlayerRating weighs
 * two SumTop results, and Format prints the value from FloorTo2. Score pieces and tier bounds are
 * tested in order and the first match decides, so their order matters.
 */
#include "global/rating/PlayerRatingFormula.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/base/NumberFormat.h"

namespace Lumivane::GlobalManager {
namespace {

// One linear piece of the chart rating: from constant + low_offset at score `from` to
// constant + high_offset at score `to`.
struct Segment {
    std::int32_t from;
    std::int32_t to;
    float low_offset;
    float high_offset;
};

// Each piece starts at the score and offset where the one before ends. The loop in Rating tests
// only the upper bound and relies on this.
constexpr std::array<Segment, 6> kSegments = {{
    {800000, 900000, -4.0f, -2.0f},
    {900000, 940000, -2.0f, -1.0f},
    {940000, 965000, -1.0f, 0.0f},
    {965000, 980000, 0.0f, 1.0f},
    {980000, 990000, 1.0f, 2.0f},
    {990000, 995000, 2.0f, 2.5f},
}};

float Rating(std::int32_t score, float constant) {
    if (score < 600000)
        return 0.0f;
    // Climbs from 0 to the constant minus 4, where the first segment begins: constant 10 at score
    // 700000 gives 6 * 100000 / 200000 = 3.
    if (score < 800000)
        return (constant - 4.0f) * static_cast<float>(score - 600000) / 200000.0f;
    for (const Segment& segment : kSegments) {
        if (score < segment.to) {
            const float a = constant + segment.low_offset;
            const float b = constant + segment.high_offset;
            // The share of the piece already covered: score 970000 lies a third of the way from
            // 965000 to 980000, so constant 10 gives about 10.33.
            const float t =
                static_cast<float>(score - segment.from) / static_cast<float>(segment.to - segment.from);
            return a + t * (b - a);
        }
    }
    return constant + 2.5f;
}

}  // namespace

float PlayerRatingFormula::ChartRating(std::int32_t score, float constant) {
    const float rating = Rating(score, constant);
    // A constant below 4 makes the lower pieces negative, hence the clamp.
    return rating < 0.0f ? 0.0f : rating;
}

// The buffer starts with the first n values, and each later value replaces the smallest one if it
// is larger. For 3, 5, 4 and n = 2 it goes from 3, 5 to 4, 5 and the sum is 9.
float PlayerRatingFormula::SumTop(std::span<const float> values, int n) {
    // Tested before the cast below, which would turn a negative n into a huge count.
    if (values.empty() || n < 1)
        return 0.0f;
    const std::size_t slots = std::min(values.size(), static_cast<std::size_t>(n));
    std::vector<float> buffer(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(slots));
    for (std::size_t i = slots; i < values.size(); ++i) {
        std::size_t smallest = 0;
        for (std::size_t slot = 1; slot < buffer.size(); ++slot) {
            if (buffer[slot] < buffer[smallest])
                smallest = slot;
        }
        if (values[i] > buffer[smallest])
            buffer[smallest] = values[i];
    }
    float sum = 0.0f;
    for (float value : buffer)
        sum += value;
    return sum;
}

float PlayerRatingFormula::PlayerRating(std::span<const float> best_ratings,
                                        std::span<const float> recent_ratings) {
    // The divisors are fixed: a single play rated 10 gives 0.8 * 10 / 20 + 0.2 * 10 / 5 = 0.8.
    return 0.8f * SumTop(best_ratings, 20) / 20.0f + 0.2f * SumTop(recent_ratings, 5) / 5.0f;
}

// Not-a-number fails every comparison and so falls through to the last return.
RatingTier PlayerRatingFormula::Tier(float rating) {
    if (rating >= 20.0f)
        return RatingTier::GoldGlow;
    if (rating >= 18.0f)
        return RatingTier::Gold;
    if (rating >= 16.0f)
        return RatingTier::Yellow;
    if (rating >= 14.0f)
        return RatingTier::YellowGreen;
    if (rating >= 12.0f)
        return RatingTier::Green;
    return RatingTier::Blue;
}

float PlayerRatingFormula::FloorTo2(float rating) {
    return std::floor(std::max(rating, 0.0f) * 100.0f) / 100.0f;
}

std::string PlayerRatingFormula::Format(float rating) {
    return Engine::NumberFormat::ToString(FloorTo2(rating), "0.00");
}

}  // namespace Lumivane::GlobalManager
