/*
 * Spreads the seed over slots 1 to 55 of a table, mixes them in four passes, then draws each
 * number as the difference of two slots. The order of draws matters, since each one overwrites a
 * slot that later draws read.
 */
#include "gameplay/hitsound/SeededRandom.h"

#include <cstdlib>
#include <limits>

namespace Lumivane::Gameplay::HitSound {
namespace {

constexpr std::int32_t kBig = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kSeed = 161803398;

}  // namespace

SeededRandom::SeededRandom(std::int32_t seed) {
    // The smallest 32-bit integer has no positive counterpart, so std::abs would overflow on it.
    const std::int32_t subtraction = seed == std::numeric_limits<std::int32_t>::min() ? kBig : std::abs(seed);
    std::int32_t mj = kSeed - subtraction;
    seed_array_[55] = mj;
    std::int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so i = 1 to 54 reaches each of the slots 1 to 54 once, in the
        // order 21, 42, 8 and so on.
        const int ii = (21 * i) % 55;
        seed_array_[ii] = mk;
        mk = mj - mk;
        if (mk < 0) {
            mk += kBig;
        }
        mj = seed_array_[ii];
    }
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 56; ++i) {
            seed_array_[i] -= seed_array_[1 + (i + 30) % 55];
            if (seed_array_[i] < 0) {
                seed_array_[i] += kBig;
            }
        }
    }
}

std::int32_t SeededRandom::InternalSample() {
    // Both indices wrap from 55 to 1, as slot 0 is not part of the sequence.
    if (++inext_ >= 56) {
        inext_ = 1;
    }
    if (++inextp_ >= 56) {
        inextp_ = 1;
    }
    std::int32_t value = seed_array_[inext_] - seed_array_[inextp_];
    // A sample equal to kBig would scale to 1.0, which NextDouble must not return.
    if (value == kBig) {
        --value;
    }
    if (value < 0) {
        value += kBig;
    }
    seed_array_[inext_] = value;
    return value;
}

double SeededRandom::NextDouble() {
    return InternalSample() * (1.0 / kBig);
}

}  // namespace Lumivane::Gameplay::HitSound
