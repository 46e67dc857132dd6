#pragma once

// The handler of the touch mode. Until the touch collector is attached it receives no touches, so
// in touch mode notes are only settled by the judgement service's expiry of missed notes. Main
// thread only.

#include "gameplay/judgement/IJudgementInputHandler.h"

namespace Lumivane::Gameplay::Judgement {

class TouchJudgeHandler : public IJudgementInputHandler {
  public:
    void Collect() override {}
    void JudgeTaps(int, LaneTapQueue&, TrackTapQueue&) override {}
    void JudgeHolds(int, HookQueue&, CatchQueue&, SlideQueue&, LaneTapQueue&, TrackTapQueue&) override {}
    void JudgeCatches(int, CatchQueue&) override {}
    void FlashTouchedLanes(int) override {}
    void ClearFrameCache() override {}
    void Reset() override {}
    void Activate() override {}
    void Deactivate() override {}
};

}  // namespace Lumivane::Gameplay::Judgement
