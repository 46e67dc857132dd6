#pragma once

// What judges the queued notes each tick: the automatic player or the touch judge. Handlers remove
// the entries they finish. Times are chart milliseconds. Main thread only.

#include "gameplay/judgement/JudgeQueues.h"

namespace Lumivane::Gameplay::Judgement {

class IJudgementInputHandler {
  public:
    virtual ~IJudgementInputHandler() = default;

    // Takes the input that arrived since the last tick.
    virtual void Collect() = 0;
    virtual void JudgeTaps(int now_ms, LaneTapQueue& lane_taps, TrackTapQueue& track_taps) = 0;
    virtual void JudgeHolds(int now_ms,
                            HookQueue& hooks,
                            CatchQueue& catches,
                            SlideQueue& slides,
                            LaneTapQueue& lane_taps,
                            TrackTapQueue& track_taps) = 0;
    virtual void JudgeCatches(int now_ms, CatchQueue& catches) = 0;
    virtual void FlashTouchedLanes(int now_ms) = 0;
    virtual void ClearFrameCache() = 0;
    virtual void Reset() = 0;
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
};

}  // namespace Lumivane::Gameplay::Judgement
