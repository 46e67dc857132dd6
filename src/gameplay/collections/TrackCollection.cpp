/*
 * Replaces the base display pass with one that works on track pointers instead of list indices.
 * Candidates come from the position tree, the time tree and the last pass's shown list, then are
 * sorted by order index and updated once each. RebuildIndices assigns that order index, so it must
 * run before Display.
 */
#include "gameplay/collections/TrackCollection.h"

#include <algorithm>

#include "gameplay/runtime/LaneGeometry.h"

namespace Lumivane::Gameplay::Collections {

void TrackCollection::RebuildIndices() {
    LongObjectCollection::RebuildIndices();
    const std::vector<Notes::Track*>& items = Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i]->SetOrderIndex(static_cast<int>(i));
    }
    // Room for every track from each of the three sources, so the pass never allocates.
    candidates_.reserve(items.size() * 3);
    shown_.reserve(items.size());
    spare_.reserve(items.size());
}

void TrackCollection::Display(int time_ms,
                              double position,
                              const Notes::GroupSettings& settings,
                              Notes::INotePresenter& presenter) {
    if (Items().empty() || !settings.displayed) {
        return;
    }
    const double unit = Runtime::LaneGeometry::TimeToDistance(1.0);
    // Without a positive distance per ms the world window cannot be divided into scroll units, so
    // the base pass visits every track.
    if (unit <= 0.0) {
        LongObjectCollection::Display(time_ms, position, settings, presenter);
        return;
    }
    candidates_.clear();
    // At a unit of 0.05 the window reaches 500 scroll units behind and 2000 ahead.
    auto near = PositionTree().Find(position - kBehindWorld / unit, position + kAheadWorld / unit);
    while (near.Next()) {
        candidates_.push_back(&near.Item());
    }
    auto soon = TimeTree().Find(time_ms, static_cast<double>(time_ms) + kAheadMs);
    while (soon.Next()) {
        candidates_.push_back(&soon.Item());
    }
    candidates_.insert(candidates_.end(), shown_.begin(), shown_.end());
    std::sort(candidates_.begin(), candidates_.end(),
              [](const Notes::Track* a, const Notes::Track* b) { return a->OrderIndex() < b->OrderIndex(); });
    spare_.clear();
    const Notes::Track* previous = nullptr;
    // Order indices are unique within the list, so sorting puts repeats side by side and comparing
    // with the previous track is enough.
    for (Notes::Track* track : candidates_) {
        if (track == previous) {
            continue;
        }
        previous = track;
        track->UpdateDisplay(position, time_ms, settings, presenter);
        if (track->IsVisible()) {
            spare_.push_back(track);
        }
    }
    // Swapping keeps the reserved room of both lists.
    shown_.swap(spare_);
}

void TrackCollection::Clear() {
    LongObjectCollection::Clear();
    shown_.clear();
}

}  // namespace Lumivane::Gameplay::Collections
