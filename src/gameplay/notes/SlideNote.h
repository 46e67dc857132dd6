#pragma once

// One segment of a slide chain on a track: from its start node to its end node, its x and width eased
// across the track. Segments of one SLIDE statement share a chain judge owned by their chain. Main
// thread only.

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "gameplay/notes/INoteObject.h"
#include "gameplay/notes/LongNoteDrawRecords.h"
#include "gameplay/notes/NoteBody.h"
#include "gameplay/notes/SlideStates.h"
#include "gameplay/notes/VisualObject.h"
#include "gameplay/runtime/EasingType.h"

namespace Lumivane::Gameplay::Notes {

class SlideChainJudge;
class SlideNode;
class Track;

class SlideNote : public LongVisualObject, public INoteObject {
  public:
    using EasingType = Runtime::EasingType;

    // Registered for judging from this long before its window start to this long after its end.
    static constexpr int kRegisterEarlyMs = 200;
    static constexpr int kRegisterLateMs = 650;
    static constexpr int kFirstWindowEarlyMs = 125;

    Notes::Track* Track() const { return track_; }
    void SetTrack(Notes::Track* track) { track_ = track; }
    SlideNote* Previous() const { return previous_; }
    SlideNote* Next() const { return next_; }
    // Links this segment after `previous` (null for a chain's first) and sets its next link.
    void LinkAfter(SlideNote* previous);
    SlideNode* StartNode() const { return start_node_; }
    SlideNode* EndNode() const { return end_node_; }
    void SetNodes(SlideNode* start_node, SlideNode* end_node) {
        start_node_ = start_node;
        end_node_ = end_node;
    }
    SlideChainJudge* ChainJudge() const { return chain_judge_; }
    void SetChainJudge(SlideChainJudge* judge) { chain_judge_ = judge; }
    int IndexInChain() const { return index_in_chain_; }
    void SetIndexInChain(int index) { index_in_chain_ = index; }
    bool IsFirstOfChain() const { return first_of_chain_; }
    void SetFirstOfChain(bool first) { first_of_chain_ = first; }
    bool IsQueued() const { return queued_; }
    void SetQueued(bool queued) { queued_ = queued; }

    EasingType XEasing() const { return x_easing_; }
    void SetXEasing(EasingType easing) { x_easing_ = easing; }
    float StartX() const { return start_x_; }
    float EndX() const { return end_x_; }
    void SetX(float start_x, float end_x) {
        start_x_ = start_x;
        end_x_ = end_x;
    }
    // Setting either width or the width easing makes the easing Straight when the widths are equal.
    EasingType WidthEasing() const { return width_easing_; }
    void SetWidthEasing(EasingType easing);
    float StartWidth() const { return start_width_; }
    void SetStartWidth(float width);
    float EndWidth() const { return end_width_; }
    void SetEndWidth(float width);

    // Across the track in track widths at chart time t.
    float XAt(int time_ms) const;
    float WidthAt(int time_ms) const;
    float WidthAtFraction(float fraction) const;
    // True when neither x nor width change along the segment.
    bool IsStraight() const;

    SlideBodyJudgeState BodyState() const { return body_.Get(); }
    int BodySince() const { return body_.Since(); }
    int GraceStart() const { return body_.GraceStart(); }
    int GraceEnd() const { return body_.GraceEnd(); }
    // Stores the body state from `since` ms; a grace state also opens [since, since + grace length].
    void SetBody(SlideBodyJudgeState state, int since_ms, int grace_length_ms);

    // The body outline relative to its first centre point, rows of (left, right) from start to end,
    // with (u, v) per point; rebuilt after every position recomputation.
    const std::vector<Engine::Vector3>& EdgePoints() const { return edge_points_; }
    const std::vector<Engine::Vector2>& EdgeCoordinates() const { return edge_coordinates_; }
    float BodyWidth() const { return body_width_; }
    void BuildPolyline();

    int WindowStart() const { return first_of_chain_ ? Time() - kFirstWindowEarlyMs : Time(); }
    int WindowEnd() const { return EndTime() + kRegisterLateMs; }

    // Written by the note visuals while shown; read by the long-note batch.
    SlideBodyRecord& Body() { return slide_body_; }
    const SlideBodyRecord& Body() const { return slide_body_; }

    bool AnyViewShown() const override;
    void RecomputePosition(const IScrollTimeline& timeline) override;
    void UpdateDisplay(double position,
                       int time_ms,
                       const GroupSettings& settings,
                       INotePresenter& presenter) override;
    void UpdateJudging(int time_ms, const GroupSettings& settings, INoteJudgeQueue* queue) override;
    // Restarts the chain judge (once per chain and time), then this segment.
    void Restart(int time_ms) override;
    // The segment's own part of a restart: queue flag, body and its nodes.
    void RestartSegment(int time_ms);
    void Clear() override;

  private:
    float Progress(int time_ms) const;
    void NormaliseWidthEasing();

    Notes::Track* track_ = nullptr;           // Owned by the chart's track block.
    SlideNote* previous_ = nullptr;           // Owned by the same chain.
    SlideNote* next_ = nullptr;               // Owned by the same chain.
    SlideNode* start_node_ = nullptr;         // Owned by the same chain.
    SlideNode* end_node_ = nullptr;           // Owned by the same chain.
    SlideChainJudge* chain_judge_ = nullptr;  // Owned by the same chain.
    int index_in_chain_ = 0;
    bool first_of_chain_ = false;
    bool queued_ = false;
    EasingType x_easing_ = EasingType::Straight;
    float start_x_ = 0.0f;
    float end_x_ = 0.0f;
    float start_width_ = 0.0f;
    float end_width_ = 0.0f;
    EasingType width_easing_ = EasingType::Straight;
    NoteBody<SlideBodyJudgeState> body_;
    std::vector<Engine::Vector3> edge_points_;
    std::vector<Engine::Vector2> edge_coordinates_;
    float body_width_ = 0.0f;
    SlideBodyRecord slide_body_;
};

}  // namespace Lumivane::Gameplay::Notes
