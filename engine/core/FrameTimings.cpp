/*
 * Keeps frame timings in a ring that overwrites the oldest record once full.
 */
#include "engine/core/FrameTimings.h"

#include <algorithm>

namespace Engine {

std::array<FrameTimingRecord, FrameTimings::kKept> FrameTimings::records_{};
int FrameTimings::next_ = 0;
int FrameTimings::count_ = 0;

void FrameTimings::Record(const FrameTimingRecord& record) {
    records_[static_cast<std::size_t>(next_)] = record;
    next_ = (next_ + 1) % kKept;
    count_ = std::min(count_ + 1, kKept);
}

int FrameTimings::Latest(std::span<FrameTimingRecord> out) {
    const int count = std::min(count_, static_cast<int>(out.size()));
    for (int i = 0; i < count; ++i) {
        // With next_ at 2, i = 0 reads slot 1 and i = 2 reads slot 7; adding kKept keeps the
        // remainder from going negative.
        out[static_cast<std::size_t>(i)] =
            records_[static_cast<std::size_t>((next_ - 1 - i + kKept) % kKept)];
    }
    return count;
}

void FrameTimings::Clear() {
    next_ = 0;
    count_ = 0;
}

}  // namespace Engine
