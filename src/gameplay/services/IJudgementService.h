#pragma once

// The five judgement queues that notes enter when they come into their window, and the per-frame
// tick that lets the current input handler judge them. Times are chart milliseconds. Main thread
// only.

#include "engine/math/Vector2.h"
#include "gameplay/notes/INoteJudgeQueue.h"
#include "gameplay/services/JudgementInputMode.h"

namespace Lumivane::Gameplay {

class IJudgementService : public Notes::INoteJudgeQueue {
  public:
    virtual Judgement::JudgementInputMode Mode() const = 0;
    // Width and height of a note's touch zone in screen pixels.
    virtual Engine::Vector2 HitZoneSize() const = 0;
    virtual void SetMode(Judgement::JudgementInputMode mode) = 0;
    void EnqueueLaneTap(const Notes::LaneTapJudgeEntry& entry) override = 0;
    void EnqueueTrackTap(const Notes::TrackTapJudgeEntry& entry) override = 0;
    void EnqueueHook(const Notes::HookJudgeEntry& entry) override = 0;
    void EnqueueCatch(const Notes::CatchJudgeEntry& entry) override = 0;
    void EnqueueSlide(const Notes::SlideJudgeEntry& entry) override = 0;
    virtual void Reset() = 0;
    virtual void Tick(int now_ms) = 0;
};

}  // namespace Lumivane::Gameplay
