#pragma once

// The judging machine shared by the segments of one SLIDE statement, owned by the chain: it grades
// every node of the chain (node 0 the first segment's start, node i the end of segment i - 1) from
// the segments' body states. A released segment keeps 500 ms of grace; a missed node or head gives
// the segment it starts 250 ms to be held again. A successful node reports its hit particle and
// sound and is released before combo, score and the judgement text. Main thread only.

#include <limits>
#include <optional>
#include <vector>

#include "gameplay/notes/SlideStates.h"

namespace Lumivane::Gameplay::Notes {

class ILongNoteReports;
class SlideNode;
class SlideNote;

class SlideChainJudge {
  public:
    const std::vector<SlideNote*>& Segments() const { return segments_; }
    // Takes the chain's segments in order and links each segment and its nodes to this judge.
    void SetSegments(std::vector<SlideNote*> segments);

    SlideHighlightState Highlight() const { return highlight_; }
    int AttachTime() const { return attach_time_; }
    bool WasHeld() const { return was_held_; }
    bool HeadEarly() const { return head_early_; }
    int LastTime() const { return last_time_; }

    // The judging pass's update, once per distinct chart time. Under the automatic player a head
    // is never missed: the tick that follows lands it, even when a long frame has stepped past
    // the head's window.
    void TimeUpdate(int t, bool automatic, ILongNoteReports& reports);
    // The input tick of one segment in its window; a segment of another chain is ignored.
    void HoldUpdate(SlideNote& segment, int now_ms, bool held, ILongNoteReports& reports);
    // The automatic player's tick of one segment: the hold, after landing a head whose time has
    // come, even when a long frame has stepped past the head's window.
    void AutoUpdate(SlideNote& segment, int now_ms, ILongNoteReports& reports);

    // Settles every node and segment for a play continuing from t; a second restart at the same t
    // before any time update does nothing.
    void Restart(int time_ms);

  private:
    static constexpr int kHeadWindowMs = 125;
    static constexpr int kGrace1Ms = 500;
    static constexpr int kGrace2Ms = 250;
    static constexpr int kHoldLateMs = 650;

    int NodeCount() const { return static_cast<int>(segments_.size()) + 1; }
    SlideNode& Node(int i) const;
    void JudgeNode(int i, bool success, int t, bool advance, ILongNoteReports& reports);
    void ActivateSegment(int i, int t);
    void Grace1(int i, int now_ms);
    void Grace2(int i, int t);
    void FailSegment(int i, int t);
    void SucceedPending(int t, ILongNoteReports& reports);
    // Fails every pending node up to g; the index of the last one, or -1.
    int FailPendingUpTo(int g, int t, ILongNoteReports& reports);
    void HeadSuccess(int t, ILongNoteReports& reports);

    std::vector<SlideNote*> segments_;  // Owned by the chain.
    int last_time_ = std::numeric_limits<int>::min();
    std::optional<int> restart_time_;
    bool head_early_ = false;
    SlideHighlightState highlight_ = SlideHighlightState::BeforeAttached;
    bool was_held_ = false;
    int attach_time_ = 0;
};

}  // namespace Lumivane::Gameplay::Notes
