#include "gameplay/notes/HookChainState.h"

#include "gameplay/notes/HookNote.h"

namespace Lumivane::Gameplay::Notes {

void HookChainState::SetHooks(std::vector<HookNote*> hooks) {
    hooks_ = std::move(hooks);
    for (HookNote* hook : hooks_) {
        hook->SetChainState(this);
        hook->Ending().SetChainState(this);
    }
}

void HookChainState::Dismiss() {
    for (HookNote* hook : hooks_) {
        HookEnding& ending = hook->Ending();
        if (ending.Result() != HookJudgeResult::Error) {
            continue;
        }
        if (hook->BodyState() == HookBodyJudgeState::Failed) {
            hook->SetDismissed(true);
            hook->Despawn();
        }
        ending.SetDismissed(true);
        ending.Despawn();
    }
}

HookHighlightState HookChainState::Highlight() const {
    bool grace = false;
    bool failed = false;
    bool pristine = false;
    for (const HookNote* hook : hooks_) {
        if (hook->Ending().IsEndingJudged()) {
            continue;
        }
        switch (hook->BodyState()) {
            case HookBodyJudgeState::Active:
                return HookHighlightState::Attached;
            case HookBodyJudgeState::Grace:
                grace = true;
                break;
            case HookBodyJudgeState::Failed:
                failed = true;
                break;
            case HookBodyJudgeState::Default:
                pristine = true;
                break;
        }
    }
    if (grace) {
        return HookHighlightState::Detached;
    }
    if (failed && !pristine) {
        return HookHighlightState::LostFocus;
    }
    return HookHighlightState::BeforeAttached;
}

}  // namespace Lumivane::Gameplay::Notes
