#pragma once

// Where notes register themselves for judging: the judgement service's five queues. The chart
// service hands the current judgement service to each judging pass. Main thread only.

#include "gameplay/notes/JudgeEntries.h"

namespace Lumivane::Gameplay::Notes {

class ILongNoteReports;

class INoteJudgeQueue {
  public:
    virtual ~INoteJudgeQueue() = default;
    virtual void EnqueueLaneTap(const LaneTapJudgeEntry& entry) = 0;
    virtual void EnqueueTrackTap(const TrackTapJudgeEntry& entry) = 0;
    virtual void EnqueueHook(const HookJudgeEntry& entry) = 0;
    virtual void EnqueueCatch(const CatchJudgeEntry& entry) = 0;
    virtual void EnqueueSlide(const SlideJudgeEntry& entry) = 0;
    // Where the hook and slide machines report during the judging pass; none skips their per-time
    // updates.
    virtual ILongNoteReports* LongNoteReports() { return nullptr; }
    // The automatic player judges the notes: nothing is missed, whatever the frame length.
    virtual bool JudgesAutomatically() const { return false; }
};

}  // namespace Lumivane::Gameplay::Notes
