#pragma once

// What judged hook endings and slide nodes and held hooks and slides report, through the service
// registry; a missing registry or service skips that report. A hook ending reports as its judging
// path orders it: the ending's grade is stored and a successful ending released first, then combo,
// score, the judgement text, and for a success the flick or burst and the hit sound. A slide node
// reports its hit particle and sound and releases its view before combo, score and the judgement
// text. Stateless; main thread only.

#include "gameplay/notes/ILongNoteReports.h"

namespace Lumivane::Gameplay::Judgement {

class LongNoteReports : public Notes::ILongNoteReports {
  public:
    static LongNoteReports& Instance();

    void HookEndingJudged(Notes::HookNote& hook, int judged_ms) override;
    void HookProgress(Notes::HookNote& hook, int now_ms) override;
    void SlideNodeHit(Notes::SlideNode& node) override;
    void SlideNodeJudged(Notes::SlideNode& node, int judged_ms) override;
    void SlideHold(Notes::SlideNote& segment, int now_ms) override;
};

}  // namespace Lumivane::Gameplay::Judgement
