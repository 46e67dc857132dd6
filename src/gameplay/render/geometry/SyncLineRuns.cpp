/*
 * Sorts the candidates and cuts them into runs in one sweep. The notes of the kept runs are stored
 * back to back in one list and a run holds only index bounds, so the two lists must be replaced
 * together.
 */
#include "gameplay/render/geometry/SyncLineRuns.h"

#include <algorithm>

namespace Lumivane::Gameplay::Render {

void SyncLineRuns::Build(std::vector<Member> candidates) {
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Member& a, const Member& b) { return a.time_ms < b.time_ms; });
    members_.clear();
    runs_.clear();
    std::size_t first = 0;
    while (first < candidates.size()) {
        std::size_t last = first + 1;
        // Measured from the run's first note, not the previous one, so runs do not chain: times 0,
        // 2 and 4 give {0, 2} and {4}, and the lone 4 is dropped.
        while (last < candidates.size() &&
               candidates[last].time_ms - candidates[first].time_ms <= kToleranceMs) {
            ++last;
        }
        const bool any_on_track = std::any_of(candidates.begin() + static_cast<std::ptrdiff_t>(first),
                                              candidates.begin() + static_cast<std::ptrdiff_t>(last),
                                              [](const Member& m) { return m.track != nullptr; });
        if (last - first >= 2 && any_on_track) {
            const int begin = static_cast<int>(members_.size());
            members_.insert(members_.end(), candidates.begin() + static_cast<std::ptrdiff_t>(first),
                            candidates.begin() + static_cast<std::ptrdiff_t>(last));
            runs_.push_back({begin, static_cast<int>(members_.size())});
        }
        first = last;
    }
}

void SyncLineRuns::Clear() {
    members_.clear();
    runs_.clear();
}

}  // namespace Lumivane::Gameplay::Render
