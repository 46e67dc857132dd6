#pragma once

// The play state of one chart group: its speed map from chart time to scroll position, its notes in
// six time-indexed collections, and the per-frame display and judging passes over them. Built once
// from a ChartGroup, whose objects it refers to and writes positions and bindings into; the chart
// must outlive it. Every per-collection operation runs in the order lane taps, tracks, track taps,
// hooks, catches, slides. Main thread only.

#include <memory>
#include <vector>

#include "gameplay/chart/Chart.h"
#include "gameplay/collections/CatchCollection.h"
#include "gameplay/collections/HookCollection.h"
#include "gameplay/collections/LaneTapCollection.h"
#include "gameplay/collections/SlideCollection.h"
#include "gameplay/collections/TrackCollection.h"
#include "gameplay/collections/TrackTapCollection.h"
#include "gameplay/notes/IScrollTimeline.h"

namespace Lumivane::Gameplay::Chart {

class GroupRuntime : public Notes::IScrollTimeline {
  public:
    explicit GroupRuntime(int group_index) : group_index_(group_index) {}
    GroupRuntime(const GroupRuntime&) = delete;
    GroupRuntime& operator=(const GroupRuntime&) = delete;

    // The least a play needs before any group is built: a group, a BPM event in the first group and
    // every lane tap and hook on the four lanes. Fails as Build does.
    static void RequirePlayable(const Chart& chart);

    // Builds the speed map, the chain judges and the collections; called once. A lane tap or hook on
    // a lane outside 0 to 3 throws ChartReadException at the note's statement, naming the lane as
    // written, with ArgumentOutOfRangeException for "lane" nested; a chart without a group or first
    // BPM event nests InvalidDataException.
    void Build(ChartGroup& group);

    // Speed-weighted ms at chart time t: the event in force (the last at or before t, else the first)
    // extends at its factor.
    double PositionAt(int time_ms) const override;
    float SpeedAt(int time_ms) const;

    // Nothing unless the group is displayed; a null presenter draws nothing.
    void DisplayAt(int time_ms, Notes::INotePresenter* presenter);
    // Nothing unless the group is judged; notes register with the given queue (null: none).
    void JudgeAt(int time_ms, Notes::INoteJudgeQueue* queue);
    // Prepares every note for play from t; returns the judgements already made before it.
    int RestartAt(int time_ms);
    // Notes to judge in a whole play: taps, catches, hook segments, slide segments and one per slide
    // chain for its first node; 0 for a group that is not judged.
    int JudgementTotal() const;
    void Clear();

    int GroupIndex() const { return group_index_; }
    const Notes::GroupSettings& Settings() const { return *settings_; }
    const std::vector<SpeedEvent*>& SpeedMap() const { return speed_map_; }
    const std::vector<Notes::LaneTapNote*>& LaneTaps() const { return lane_taps_.Items(); }
    const std::vector<Notes::Track*>& Tracks() const { return tracks_.Items(); }
    const std::vector<Notes::TrackTapNote*>& TrackTaps() const { return track_taps_.Items(); }
    const std::vector<Notes::HookNote*>& Hooks() const { return hooks_.Items(); }
    const std::vector<Notes::CatchNote*>& Catches() const { return catches_.Items(); }
    const std::vector<Notes::SlideNote*>& Slides() const { return slides_.Items(); }
    Collections::TrackCollection& TrackCollection() { return tracks_; }

  private:
    template <class Operation>
    void ForEachCollection(Operation operation);
    void BuildSpeedMap(ChartGroup& group);
    void BuildSlides(ChartGroup& group);
    const SpeedEvent* EventAt(int time_ms) const;

    int group_index_;
    std::shared_ptr<Notes::GroupSettings> settings_ = std::make_shared<Notes::GroupSettings>();
    std::vector<SpeedEvent*> speed_map_;
    // Events the map needed that the chart did not have (a start at 0).
    std::vector<std::unique_ptr<SpeedEvent>> added_events_;
    Collections::LaneTapCollection lane_taps_;
    Collections::TrackCollection tracks_;
    Collections::TrackTapCollection track_taps_;
    Collections::HookCollection hooks_;
    Collections::CatchCollection catches_;
    Collections::SlideCollection slides_;
};

}  // namespace Lumivane::Gameplay::Chart
