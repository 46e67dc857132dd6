#pragma once

// The automatic player: judges every tap and catch with delta 0 at its time and holds every hook
// and slide through its window. It reads no input. Main thread only.

#include "gameplay/judgement/IJudgementInputHandler.h"

namespace Lumivane::Gameplay::Judgement {

class AutoJudgeHandler : public IJudgementInputHandler {
  public:
    void Collect() override {}
    void JudgeTaps(int now_ms, LaneTapQueue& lane_taps, TrackTapQueue& track_taps) override;
    // Hook and slide entries stay queued until the next reset.
    void JudgeHolds(int now_ms,
                    HookQueue& hooks,
                    CatchQueue& catches,
                    SlideQueue& slides,
                    LaneTapQueue& lane_taps,
                    TrackTapQueue& track_taps) override;
    void JudgeCatches(int, CatchQueue&) override {}
    void FlashTouchedLanes(int) override {}
    void ClearFrameCache() override {}
    void Reset() override {}
    void Activate() override {}
    void Deactivate() override {}
};

}  // namespace Lumivane::Gameplay::Judgement
