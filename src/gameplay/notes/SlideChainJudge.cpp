/*
 * Judges a chain of slide segments as one state machine, driven by the clock and by whether a
 * segment is held. TimeUpdate ends grace windows and settles the nodes that time has reached;
 * HoldUpdate turns holding and releasing into body states, and AutoUpdate feeds it a constant
 * hold. Both sides settle nodes through JudgeNode, whose result decides how the next segment
 * begins. A body that has Failed stays so until Restart, and a pending node waits for a later hold
 * or the end of a grace window.
 */
#include "gameplay/notes/SlideChainJudge.h"

#include <algorithm>

#include "gameplay/notes/ILongNoteReports.h"
#include "gameplay/notes/SlideNode.h"
#include "gameplay/notes/SlideNote.h"

namespace Lumivane::Gameplay::Notes {

void SlideChainJudge::SetSegments(std::vector<SlideNote*> segments) {
    segments_ = std::move(segments);
    for (std::size_t i = 0; i < segments_.size(); ++i) {
        SlideNote* segment = segments_[i];
        segment->SetChainJudge(this);
        segment->SetIndexInChain(static_cast<int>(i));
        segment->StartNode()->SetChainJudge(this);
        segment->EndNode()->SetChainJudge(this);
    }
}

// Segment i runs from node i to node i + 1, so the end of segment i - 1 is node i. The chain must
// not be empty.
SlideNode& SlideChainJudge::Node(int i) const {
    return i == 0 ? *segments_.front()->StartNode() : *segments_[static_cast<std::size_t>(i - 1)]->EndNode();
}

// Settles a node at most once: a judged node or an index out of range is ignored, so callers can
// loop without checking. With advance set, success activates the segment after the node and
// failure gives it a Grace2 window; callers that choose the next segment themselves pass false.
void SlideChainJudge::JudgeNode(int i, bool success, int t, bool advance, ILongNoteReports& reports) {
    const int n = NodeCount() - 1;
    if (i < 0 || i > n || Node(i).IsJudged()) {
        return;
    }
    SlideNode& node = Node(i);
    if (success) {
        reports.SlideNodeHit(node);
    }
    node.Judge(success);
    reports.SlideNodeJudged(node, t);
    if (advance && i < n) {
        if (success) {
            ActivateSegment(i, t);
        } else {
            Grace2(i, t);
        }
    }
}

void SlideChainJudge::ActivateSegment(int i, int t) {
    SlideNote& segment = *segments_[static_cast<std::size_t>(i)];
    if (segment.BodyState() == SlideBodyJudgeState::Failed) {
        return;
    }
    segment.SetBody(SlideBodyJudgeState::Active, t, 0);
    // The attach time moves only when the highlight becomes Attached, so going from one held
    // segment to the next keeps it.
    if (highlight_ != SlideHighlightState::Attached) {
        attach_time_ = t;
        highlight_ = SlideHighlightState::Attached;
    }
}

// Opens the window after a release. Only an Active body can enter it, so repeated updates without
// a hold do not extend it.
void SlideChainJudge::Grace1(int i, int now_ms) {
    SlideNote& segment = *segments_[static_cast<std::size_t>(i)];
    if (segment.BodyState() != SlideBodyJudgeState::Active) {
        return;
    }
    segment.SetBody(SlideBodyJudgeState::Grace1, now_ms, kGrace1Ms);
    highlight_ = SlideHighlightState::Detached;
}

void SlideChainJudge::Grace2(int i, int t) {
    SlideNote& segment = *segments_[static_cast<std::size_t>(i)];
    if (segment.BodyState() == SlideBodyJudgeState::Failed) {
        return;
    }
    // A segment that lies well ahead gets its window no earlier than the head window before its
    // own time, so the grace is not used up before the segment can be held.
    const int since = std::max(t, segment.Time() - kHeadWindowMs);
    segment.SetBody(SlideBodyJudgeState::Grace2, since, kGrace2Ms);
    highlight_ = SlideHighlightState::LostFocus;
}

void SlideChainJudge::FailSegment(int i, int t) {
    segments_[static_cast<std::size_t>(i)]->SetBody(SlideBodyJudgeState::Failed, t, 0);
}

void SlideChainJudge::SucceedPending(int t, ILongNoteReports& reports) {
    for (int i = 0; i < NodeCount(); ++i) {
        if (Node(i).IsPending()) {
            JudgeNode(i, true, t, true, reports);
        }
    }
}

// Returns the index of the last node failed, or -1 if there was none. It does not advance, because
// the caller opens one new grace window after the whole run of failures.
int SlideChainJudge::FailPendingUpTo(int g, int t, ILongNoteReports& reports) {
    int last = -1;
    for (int i = 0; i < NodeCount(); ++i) {
        if (Node(i).IsPending() && Node(i).Time() <= g) {
            JudgeNode(i, false, t, false, reports);
            last = i;
        }
    }
    return last;
}

void SlideChainJudge::HeadSuccess(int t, ILongNoteReports& reports) {
    if (Node(0).State() == SlideNodeJudgeState::Pristine) {
        JudgeNode(0, true, t, true, reports);
        SucceedPending(t, reports);
    }
    // Cleared even if the head was already judged, so an early press cannot be used again.
    head_early_ = false;
}

void SlideChainJudge::TimeUpdate(int t, bool automatic, ILongNoteReports& reports) {
    // A repeated call with the same time does nothing, so the chain advances once per time value.
    if (segments_.empty() || t == last_time_) {
        return;
    }
    last_time_ = t;
    const int n = NodeCount() - 1;
    for (int i = 0; i < n; ++i) {
        SlideNote& segment = *segments_[static_cast<std::size_t>(i)];
        if (segment.BodyState() != SlideBodyJudgeState::Grace1 || segment.GraceEnd() > t) {
            continue;
        }
        const int grace_end = segment.GraceEnd();
        FailSegment(i, t);
        for (int k = i + 1; k <= n; ++k) {
            // The released hold costs the first node at or after the grace end that has not
            // succeeded. If grace ends at 1500 and that node lies at 2000, it fails at once but is
            // reported as judged at 2000, and the next segment's Grace2 starts no earlier than
            // 2000.
            if (Node(k).Time() >= grace_end && !Node(k).IsSuccess()) {
                JudgeNode(k, false, std::max(t, Node(k).Time()), true, reports);
                break;
            }
        }
    }
    SlideNode& head = Node(0);
    if (head_early_ && head.State() == SlideNodeJudgeState::Pristine && head.Time() <= t) {
        HeadSuccess(t, reports);
    }
    // The automatic player is exempt, so a long frame cannot miss the head before AutoUpdate hits
    // it.
    if (!automatic && head.State() == SlideNodeJudgeState::Pristine && t > head.Time() + kHeadWindowMs) {
        JudgeNode(0, false, t, false, reports);
        Grace2(0, t);
        for (int i = 0; i <= n; ++i) {
            if (Node(i).IsPending()) {
                JudgeNode(i, false, t, false, reports);
            }
        }
    }
    // Ascending order matters, since each result sets the body that decides the next node. With
    // nodes at 2000 and 2010, an Active body before the first and t at 2015, the first success
    // activates the segment between them and the second node succeeds in the same pass.
    for (int i = 1; i <= n; ++i) {
        SlideNode& node = Node(i);
        if (node.State() != SlideNodeJudgeState::Pristine || node.Time() > t) {
            continue;
        }
        switch (segments_[static_cast<std::size_t>(i - 1)]->BodyState()) {
            case SlideBodyJudgeState::Active:
            case SlideBodyJudgeState::Grace1:
                JudgeNode(i, true, t, true, reports);
                break;
            case SlideBodyJudgeState::Failed:
                JudgeNode(i, false, t, true, reports);
                break;
            case SlideBodyJudgeState::Default:
            case SlideBodyJudgeState::Grace2:
                // The outcome is still open: a hold can turn the node into a success through
                // SucceedPending.
                node.MarkPending();
                break;
        }
    }
    for (int i = 0; i < n; ++i) {
        SlideNote& segment = *segments_[static_cast<std::size_t>(i)];
        if (segment.BodyState() != SlideBodyJudgeState::Grace2 || segment.GraceEnd() > t) {
            continue;
        }
        const int g = segment.GraceEnd();
        FailSegment(i, t);
        int k = FailPendingUpTo(g, t, reports);
        // With nothing pending, resume from the latest node within the window already judged
        // Error, or else from the next node.
        if (k < 0) {
            k = i + 1;
            for (int j = n; j >= i + 1; --j) {
                if (Node(j).Time() <= g && Node(j).IsJudged() &&
                    Node(j).Result() == SlideJudgeResult::Error) {
                    k = j;
                    break;
                }
            }
        }
        // Segments up to node k are lost and the one starting there gets a new chance. With nodes
        // at 1000, 1200, 1400 and 3000 and segment 0 in grace until 1500, pending nodes 1 and 2
        // fail at 1500, segment 1 fails and segment 2 enters Grace2.
        for (int j = i + 1; j < k; ++j) {
            FailSegment(j, t);
        }
        if (k < n) {
            Grace2(k, t);
        }
    }
}

void SlideChainJudge::HoldUpdate(SlideNote& segment, int now_ms, bool held, ILongNoteReports& reports) {
    if (segment.ChainJudge() != this || segments_.empty()) {
        return;
    }
    const bool first = segment.IsFirstOfChain();
    const int opens = first ? segment.Time() - kHeadWindowMs : segment.Time();
    if (now_ms < opens || now_ms > segment.EndTime() + kHoldLateMs) {
        return;
    }
    SlideNode& head = Node(0);
    if (!held) {
        // Letting go before the head's time cancels the early press.
        if (first && head.Time() > now_ms) {
            head_early_ = false;
        }
        if (segment.BodyState() == SlideBodyJudgeState::Active && segment.Time() <= now_ms &&
            now_ms <= segment.EndTime()) {
            Grace1(segment.IndexInChain(), now_ms);
        }
        return;
    }
    const bool held_before = was_held_;
    if (first && head.Time() - kHeadWindowMs <= now_ms && now_ms <= head.Time() + kHeadWindowMs &&
        head.State() == SlideNodeJudgeState::Pristine) {
        // A press before the head's time is only remembered. For a head at 1000, a press at 950
        // succeeds at the first update from 1000 on, provided it is not released earlier.
        if (now_ms < head.Time()) {
            head_early_ = true;
        } else {
            HeadSuccess(now_ms, reports);
        }
    }
    if (segment.BodyState() == SlideBodyJudgeState::Default) {
        // A later segment may also start from an earlier hold of the chain, even if its start node
        // did not succeed.
        const bool start_hit = first ? head.IsSuccess() : segment.StartNode()->IsSuccess() || held_before;
        if (start_hit) {
            ActivateSegment(segment.IndexInChain(), now_ms);
            SucceedPending(now_ms, reports);
        }
    }
    switch (segment.BodyState()) {
        case SlideBodyJudgeState::Active:
            if (highlight_ != SlideHighlightState::Attached) {
                highlight_ = SlideHighlightState::Attached;
                attach_time_ = now_ms;
            }
            break;
        case SlideBodyJudgeState::Grace1:
        case SlideBodyJudgeState::Grace2:
            // One renewed hold revives every segment in grace, not just this one, and then the
            // nodes left pending count as hit.
            for (int i = 0; i < NodeCount() - 1; ++i) {
                const SlideBodyJudgeState state = segments_[static_cast<std::size_t>(i)]->BodyState();
                if (state == SlideBodyJudgeState::Grace1 || state == SlideBodyJudgeState::Grace2) {
                    ActivateSegment(i, now_ms);
                }
            }
            SucceedPending(now_ms, reports);
            break;
        default:
            // A body still in Default or already Failed gives no hold effects and does not mark
            // the chain as held.
            return;
    }
    was_held_ = true;
    if (segment.Time() <= now_ms && now_ms <= segment.EndTime()) {
        reports.SlideHold(segment, now_ms);
    }
}

void SlideChainJudge::AutoUpdate(SlideNote& segment, int now_ms, ILongNoteReports& reports) {
    if (segment.ChainJudge() != this || segments_.empty()) {
        return;
    }
    // Done before HoldUpdate, whose own head check stops at the end of the head window; here any
    // time from the head's onward counts.
    if (segment.IsFirstOfChain() && Node(0).State() == SlideNodeJudgeState::Pristine &&
        Node(0).Time() <= now_ms) {
        HeadSuccess(now_ms, reports);
    }
    HoldUpdate(segment, now_ms, true, reports);
}

void SlideChainJudge::Restart(int time_ms) {
    // The smallest int marks that no TimeUpdate has run since the last restart, so a repeated
    // restart to the same time is skipped.
    const bool updated_since = last_time_ != std::numeric_limits<int>::min();
    if (restart_time_ == time_ms && !updated_since) {
        return;
    }
    restart_time_ = time_ms;
    highlight_ = SlideHighlightState::BeforeAttached;
    attach_time_ = 0;
    was_held_ = false;
    head_early_ = false;
    last_time_ = std::numeric_limits<int>::min();
    bool active = false;
    for (SlideNote* segment : segments_) {
        // The segment restarts its own nodes: the start node with the first segment, every end node.
        segment->RestartSegment(time_ms);
        active = active || segment->BodyState() == SlideBodyJudgeState::Active;
    }
    // Landing inside a held segment counts as already holding, which lets later segments take over
    // the hold.
    if (active) {
        highlight_ = SlideHighlightState::Attached;
        attach_time_ = time_ms;
        was_held_ = true;
    }
}

}  // namespace Lumivane::Gameplay::Notes
