#pragma once

// A group's tracks. The display pass updates only the tracks near the judgement line in position or
// about to start, plus those still shown after the last pass, so each track is updated once more
// after it leaves. Judged within 200 ms like taps (tracks themselves register nothing). Main thread
// only.

#include <vector>

#include "gameplay/collections/LongObjectCollection.h"
#include "gameplay/notes/Track.h"

namespace Lumivane::Gameplay::Collections {

class TrackCollection : public LongObjectCollection<Notes::Track> {
  public:
    TrackCollection() : LongObjectCollection(200, 200) {}

    // Tracks that still held a view after the last display pass.
    const std::vector<Notes::Track*>& Shown() const { return shown_; }

    void RebuildIndices() override;
    void Display(int time_ms,
                 double position,
                 const Notes::GroupSettings& settings,
                 Notes::INotePresenter& presenter) override;
    void Clear() override;

  private:
    std::vector<Notes::Track*> candidates_;
    std::vector<Notes::Track*> shown_;
    std::vector<Notes::Track*> spare_;
};

}  // namespace Lumivane::Gameplay::Collections
