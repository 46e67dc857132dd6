#pragma once

// What the segments of one HOOK statement share: one highlight for the whole chain and the time it
// was last attached. Owned by the chain; links every segment and its ending to itself. Main thread
// only.

#include <vector>

#include "gameplay/notes/HookStates.h"

namespace Lumivane::Gameplay::Notes {

class HookNote;

class HookChainState {
  public:
    const std::vector<HookNote*>& Hooks() const { return hooks_; }
    void SetHooks(std::vector<HookNote*> hooks);
    // Over the segments whose ending is not judged: attached while any body is held, detached while
    // any is in grace, lost when all have failed, else before attachment.
    HookHighlightState Highlight() const;
    int AttachTime() const { return attach_time_; }
    void SetAttachTime(int time_ms) { attach_time_ = time_ms; }
    // When the chain is held again: failed segments whose ending missed stop being drawn, and so do
    // the missed endings.
    void Dismiss();

  private:
    std::vector<HookNote*> hooks_;  // Owned by the chart's hook chain.
    int attach_time_ = 0;
};

}  // namespace Lumivane::Gameplay::Notes
