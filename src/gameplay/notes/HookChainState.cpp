/*
 * Keeps running counts of a hook chain's segments, so that its highlight is read from counters
 * instead of by walking the chain. SetHooks links and counts the segments once; after that,
 * Refresh swaps a segment's old snapshot for a new one when it reports a change. A change that is
 * not reported leaves the highlight and both index lists stale.
 */
#include "gameplay/notes/HookChainState.h"

#include <algorithm>

#include "gameplay/notes/HookNote.h"

namespace Lumivane::Gameplay::Notes {

namespace {

void Remove(std::vector<int>& indices, int index) {
    const auto found = std::find(indices.begin(), indices.end(), index);
    if (found != indices.end()) {
        indices.erase(found);
    }
}

}  // namespace

void HookChainState::SetHooks(std::vector<HookNote*> hooks) {
    hooks_ = std::move(hooks);
    segments_.assign(hooks_.size(), Segment{});
    open_ = {};
    grace_.clear();
    missed_.clear();
    for (std::size_t i = 0; i < hooks_.size(); ++i) {
        HookNote* hook = hooks_[i];
        hook->SetChainState(this, static_cast<int>(i));
        hook->Ending().SetChainState(this);
        segments_[i] = Read(*hook);
        Count(static_cast<int>(i), segments_[i], 1);
    }
}

HookChainState::Segment HookChainState::Read(const HookNote& hook) {
    const HookEnding& ending = hook.Ending();
    return {hook.BodyState(), ending.IsEndingJudged(), ending.Result() == HookJudgeResult::Error};
}

// Adds a segment's share with sign 1 and takes it back with -1, so the -1 call needs the very
// snapshot that was added.
void HookChainState::Count(int index, const Segment& segment, int sign) {
    if (!segment.judged) {
        open_[static_cast<std::size_t>(segment.body)] += sign;
    }
    if (segment.body == HookBodyJudgeState::Grace) {
        if (sign > 0) {
            grace_.push_back(index);
        } else {
            Remove(grace_, index);
        }
    }
    if (segment.missed) {
        if (sign > 0) {
            missed_.push_back(index);
        } else {
            // The index may already be gone: Dismiss drops failed segments from missed_ while
            // their snapshot still says missed.
            Remove(missed_, index);
        }
    }
}

void HookChainState::Refresh(const HookNote& hook) {
    const int index = hook.ChainIndex();
    // The pointer is compared too, since an index within range could still belong to a hook of
    // another chain.
    if (index < 0 || index >= static_cast<int>(hooks_.size()) ||
        hooks_[static_cast<std::size_t>(index)] != &hook) {
        return;
    }
    Segment& counted = segments_[static_cast<std::size_t>(index)];
    const Segment now = Read(hook);
    if (now.body == counted.body && now.judged == counted.judged && now.missed == counted.missed) {
        return;
    }
    Count(index, counted, -1);
    counted = now;
    Count(index, counted, 1);
}

void HookChainState::Dismiss() {
    // In chain order, as the segments were always walked.
    std::sort(missed_.begin(), missed_.end());
    // Compacts in place: with missed_ 1, 3, 4 and only hook 1 failed, 3 and 4 move to the front
    // and the size becomes 2.
    std::size_t kept = 0;
    for (const int index : missed_) {
        HookNote& hook = *hooks_[static_cast<std::size_t>(index)];
        HookEnding& ending = hook.Ending();
        const bool failed = hook.BodyState() == HookBodyJudgeState::Failed;
        if (failed) {
            hook.SetDismissed(true);
            hook.Despawn();
        }
        ending.SetDismissed(true);
        ending.Despawn();
        // A failed body stays failed until the chart restarts, so nothing is left to dismiss there.
        if (!failed) {
            missed_[kept++] = index;
        }
    }
    missed_.resize(kept);
}

HookHighlightState HookChainState::Highlight() const {
    const auto open = [this](HookBodyJudgeState state) { return open_[static_cast<std::size_t>(state)]; };
    if (open(HookBodyJudgeState::Active) > 0) {
        return HookHighlightState::Attached;
    }
    if (open(HookBodyJudgeState::Grace) > 0) {
        return HookHighlightState::Detached;
    }
    // Active and Grace are ruled out by now, so a failed segment with no Default one left means
    // lost. Once every ending is judged, all counts are 0 and the result is BeforeAttached.
    if (open(HookBodyJudgeState::Failed) > 0 && open(HookBodyJudgeState::Default) == 0) {
        return HookHighlightState::LostFocus;
    }
    return HookHighlightState::BeforeAttached;
}

const HookNote* HookChainState::LastInGrace() const {
    if (grace_.empty()) {
        return nullptr;
    }
    // grace_ is in order of arrival, so the last in the chain is the largest index, not the last
    // entry.
    return hooks_[static_cast<std::size_t>(*std::max_element(grace_.begin(), grace_.end()))];
}

}  // namespace Lumivane::Gameplay::Notes
